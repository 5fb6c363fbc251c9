/*
 * Builds a new tile modifier for a type and hands its ownership to the caller.
 */
#include "simulation/blockers/MapTileModifierFactory.h"

#include <string>

#include "simulation/blockers/SpilledDrink.h"

std::unique_ptr<IMapTileModifier> MapTileModifierFactory::CreateInstance(MapTileModifierType type) {
  switch (type) {
    case MapTileModifierType::EMPTY:
      return nullptr;
    case MapTileModifierType::SPILLED_DRINK:
      return std::make_unique<SpilledDrink>();
  }
  // Reached by a number cast to the enum that matches no case, such as 2.
  throw UnknownMapModifierTypeError("Unknown MapModifierType: " + std::to_string(static_cast<int>(type)));
}
