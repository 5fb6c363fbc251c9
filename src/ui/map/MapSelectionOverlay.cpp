/*
 * Turns the map overlay's buttons into signals for going to the hub, opening the settings and
 * recentring the map.
 */
#include "ui/map/MapSelectionOverlay.h"

#include "engine/di/Container.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "signals/values/GameStateTypes.h"

void MapSelectionOverlay::Inject(engine::Container& container) {
  _signalBus = &container.Resolve<ISignalBus>();
  gameStates = &container.Resolve<GameStateTypes>();
}

void MapSelectionOverlay::BackToHub() {
  // Inject sets the bus before the states and both are required, so checking the bus covers
  // presses before injection.
  if (_signalBus) _signalBus->Fire(GameFlowSignals::GotoState(gameStates->hubState));
}

void MapSelectionOverlay::OpenSettings() {
  if (_signalBus) _signalBus->Fire(UISignals::ShowSettingsPopUp(false, false));
}

void MapSelectionOverlay::ReCenter() {
  if (_signalBus) _signalBus->Fire(UISignals::ReCenterMapSelectionSignal{});
}
