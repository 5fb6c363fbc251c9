/*
 * Replaces whatever stands on a tile with a new passenger of one kind. The kind becomes a name,
 * the name leads to the definition and to the path given to the factory, and the definition's
 * numbers go into fresh balance values. The map adopts the passenger before the tile gets it, and
 * each return of false comes before the old occupant is touched.
 */
#include "consumables/effects/PassengerSpawner.h"

#include <memory>

#include "engine/log/Log.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "simulation/characters/ICharacterDefinitionSource.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/level/IPassengerFactory.h"
#include "simulation/model/IGameModel.h"

PassengerSpawner::PassengerSpawner(ConsumableType type, IPassengerFactory& passengerFactory,
                                   const ICharacterDefinitionSource& characterDefinitions, IGameModel& gameModel,
                                   ISignalBus& signalBus, IGridEntityTickManager& tickManager)
    : type_(type),
      passengerFactory_(passengerFactory),
      characterDefinitions_(characterDefinitions),
      gameModel_(gameModel),
      signalBus_(signalBus),
      tickManager_(tickManager) {}

std::string PassengerSpawner::KindName(ConsumableType type) {
  switch (type) {
    case ConsumableType::EXTREME_FAST_PASSENGER_1:
      return "ExtremeFastPassenger1";
    case ConsumableType::EXTREME_FAST_PASSENGER_2:
      return "ExtremeFastPassenger2";
    case ConsumableType::EXTREME_FAST_PASSENGER_3:
      return "ExtremeFastPassenger3";
    case ConsumableType::FAST_PASSENGER_1:
      return "FastPassenger1";
    case ConsumableType::FAST_PASSENGER_2:
      return "FastPassenger2";
    case ConsumableType::FAST_PASSENGER_3:
      return "FastPassenger3";
    case ConsumableType::SLOW_PASSENGER_1:
      return "SlowPassenger1";
    case ConsumableType::SLOW_PASSENGER_2:
      return "SlowPassenger2";
    case ConsumableType::SLOW_PASSENGER_3:
      return "SlowPassenger3";
    case ConsumableType::EXTREME_SLOW_PASSENGER_1:
      return "ExtremeSlowPassenger1";
    case ConsumableType::EXTREME_SLOW_PASSENGER_2:
      return "ExtremeSlowPassenger2";
    case ConsumableType::EXTREME_SLOW_PASSENGER_3:
      return "ExtremeSlowPassenger3";
    default:
      return {};
  }
}

bool PassengerSpawner::Apply(IMapTile* tile) {
  IMap* map = gameModel_.ActiveMap();
  if (!tile || !map) return false;
  const std::string name = KindName(type_);
  // Read before anything changes: a missing definition leaves the tile as it was.
  CharacterDefinition definition;
  try {
    // FAST_PASSENGER_2 reads "Assets/Data/FastPassenger2" here and is created below from
    // "GameElements/FastPassenger2", so one name has to fit both places.
    definition = characterDefinitions_.Get("Assets/Data/" + name);
  } catch (const CharacterDefinitionError& error) {
    engine::Log::Error(error.what());
    return false;
  }

  // The pointer is kept across RemoveEntity because the tick manager still has to drop the old
  // entity; left registered, it would go on being ticked after leaving the board.
  if (IGridEntity* previous = tile->ActiveEntity()) {
    previous->Unload();
    tile->RemoveEntity();
    tickManager_.Unregister(*previous);
  }
  // Each use makes its own values object, so a booster that changes this passenger's numbers does
  // not reach another one placed by the same tool.
  auto values = std::make_shared<PassengerBalanceValues>();
  values->MovementDelay = definition.MovementDelay;
  values->StandUpPriority = definition.StandUpPriority;
  values->StartWalkPriority = definition.StartWalkPriority;
  values->Color = definition.Color;
  values->IsKeyCharacter = false;
  IGridEntity& passenger = map->AdoptEntity(passengerFactory_.CreatePassenger("GameElements/" + name, values));
  passenger.SetGridPosition(ToCell(tile->GridPosition()));
  tile->PlaceEntity(passenger);
  // Fired last, when the passenger has its cell and its tile, so a listener finds the finished
  // board.
  signalBus_.Fire(MetaGameSignals::RefreshMap{});
  return true;
}
