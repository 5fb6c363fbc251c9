/*
 * Runs a level by reacting to signals: selection installs a map, ticks use up its turns, door
 * changes and deboarding update it. Handlers tolerate a missing map, since signals may arrive
 * before a level is selected. When a run ends, the timer stop and shutter signals go out at once,
 * while evaluation starts from a delayed routine.
 */
#include "simulation/model/GameModel.h"

#include "engine/log/Log.h"
#include "signals/GameFlowSignals.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IPassengerGridEntity.h"
#include "simulation/level/LevelDefinitionError.h"

GameModel::GameModel(ISignalBus& signalBus, IMapLoader& mapLoader, engine::IRoutineRunner& routineRunner)
    : signalBus_(signalBus), mapLoader_(mapLoader), routineRunner_(routineRunner) {
  signalBus_.Subscribe<MetaGameSignals::MapSelected>(this, &GameModel::OnMapSelected);
  signalBus_.Subscribe<CoreGameSignals::SimulationTick>(this, &GameModel::OnSimulationTick);
  signalBus_.Subscribe<CoreGameSignals::DoorStateChange>(this, &GameModel::OnDoorStateChange);
  signalBus_.Subscribe<CoreGameSignals::EntityDeboarded>(this, &GameModel::OnEntityDeboarded);
}

GameModel::~GameModel() {
  // The routine uses this object after its wait, so it is stopped before the members go away.
  evaluationRequest_.Stop();
  signalBus_.TryUnsubscribe<MetaGameSignals::MapSelected>(this, &GameModel::OnMapSelected);
  signalBus_.TryUnsubscribe<CoreGameSignals::SimulationTick>(this, &GameModel::OnSimulationTick);
  signalBus_.TryUnsubscribe<CoreGameSignals::DoorStateChange>(this, &GameModel::OnDoorStateChange);
  signalBus_.TryUnsubscribe<CoreGameSignals::EntityDeboarded>(this, &GameModel::OnEntityDeboarded);
}

void GameModel::Swap() {
  if (!activeMap_) return;
  activeMap_->SetUsedSwaps(activeMap_->UsedSwaps() + 1);
  signalBus_.Fire(CoreGameSignals::UsedSwapChanged{});
}

void GameModel::UndoSwap() {
  if (!activeMap_) return;
  activeMap_->SetUsedSwaps(activeMap_->UsedSwaps() - 1);
  signalBus_.Fire(CoreGameSignals::UsedSwapChanged{});
}

void GameModel::OnMapSelected(const MetaGameSignals::MapSelected& signal) {
  std::unique_ptr<IMap> map;
  try {
    // Built into a local first, so a failed load leaves the active map and level number untouched.
    map = mapLoader_.LoadFromJson(signal.MapDefintionJson);
  } catch (const LevelDefinitionError& error) {
    engine::Log::Error("Level " + std::to_string(signal.MapLevel) + " (Assets/Data/Level_" +
                       std::to_string(signal.MapLevel + 1) + ".txt) cannot be built: " + error.what());
    return;
  }
  // Adding 4 before the second modulo keeps the colour index in 0 to 3 for negative levels too: 5
  // gives 1, and -1 gives 3.
  level_ = signal.MapLevel;
  // Modulo 4: TURQUOISE never results.
  map->SetColor(static_cast<MapWidgetAircraftWidgetColor>(((signal.MapLevel % 4) + 4) % 4));
  // The new map replaces the old one, whose exits stop answering door toggles.
  activeMap_ = std::move(map);
}

void GameModel::OnSimulationTick() {
  // While GetExits(false) is empty the tick costs no turn and cannot end the run.
  if (!activeMap_ || activeMap_->GetExits(false).empty()) return;
  activeMap_->SetRemainingTurns(std::max(0, activeMap_->RemainingTurns() - 1));
  // With turns left, one key character on the grid keeps the run going; at 0 turns the run ends
  // whoever remains.
  if (activeMap_->RemainingTurns() > 0) {
    bool keyCharacterLeft = false;
    for (IGridEntity* entity : activeMap_->GetCurrentGridEntities()) {
      if (IsKeyCharacterPassenger(entity)) {
        keyCharacterLeft = true;
        break;
      }
    }
    if (keyCharacterLeft || triggered_) return;
  } else if (triggered_) {
    return;
  }
  // Set before the signals and the wait, so ticks during the delay do not start a second
  // evaluation.
  triggered_ = true;
  signalBus_.Fire(CoreGameSignals::StopSimulationTimer{});
  signalBus_.Fire(CoreGameSignals::CloseShutter{});
  evaluationRequest_ = routineRunner_.StartRoutine(RequestEvaluation());
}

engine::Routine GameModel::RequestEvaluation() {
  co_await engine::WaitSeconds{EvaluationDelaySeconds};
  // Cleared before the signal, so its listeners find the model ready for another run.
  triggered_ = false;
  signalBus_.Fire(GameFlowSignals::StartEvaluationMode{});
}

void GameModel::OnDoorStateChange(const CoreGameSignals::DoorStateChange& signal) {
  if (signal.Closed) Swap();
  if (!activeMap_) return;
  signalBus_.Fire(CoreGameSignals::AvailableExitsChanged(activeMap_->GetExits(false)));
}

void GameModel::OnEntityDeboarded(const CoreGameSignals::EntityDeboarded& signal) {
  if (activeMap_ && signal.Entity) activeMap_->AddDeboardedEntity(*signal.Entity);
}
