/*
 * Turns a level text into a map, using a fresh builder for each call and letting parse and build
 * errors pass through to the caller.
 */
#include "simulation/level/JsonMapLoader.h"

#include "simulation/level/MapBuilder.h"
#include "simulation/level/MapConfigJson.h"

std::unique_ptr<IMap> JsonMapLoader::LoadFromJson(const std::string& text) {
  MapBuilder builder(passengerFactory_, signalBus_, modifierFactory_, MapConfigJson::Parse(text));
  return builder.Build();
}
