/*
 * Starts and stops the clock and registers entities by signal, but clears the tick manager by a
 * direct call.
 */
#include "flow/states/CorePhaseSteps.h"

#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"

CorePhaseSteps::CorePhaseSteps(ISignalBus& signalBus, IGridEntityTickManager& tickManager, IGameModel& gameModel)
    : signalBus_(signalBus), tickManager_(tickManager), gameModel_(gameModel) {}

void CorePhaseSteps::ExitSwap() { tickManager_.Clear(); }

void CorePhaseSteps::EnterSimulation() {
  signalBus_.Fire(CoreGameSignals::StartSimulationTimer{});
  // Clearing has to come before the loop, or it would wipe the registrations just made.
  tickManager_.Clear();
  // Without an active map the clock still starts, with nothing registered here.
  if (IMap* map = gameModel_.ActiveMap()) {
    for (IGridEntity* entity : map->GetCurrentGridEntities()) {
      signalBus_.Fire(CoreGameSignals::RegisterGridEntity(entity));
    }
  }
}

void CorePhaseSteps::ExitSimulation() {
  tickManager_.Clear();
  signalBus_.Fire(CoreGameSignals::StopSimulationTimer{});
}
