#include "PlayKeys.h"

#include <algorithm>

#include "engine/Engine.h"
#include "flow/states/CoreGameSwapState.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "simulation/model/ISwapHistory.h"

PlayKeys::PlayKeys(engine::Engine& engine, IGameStateMachine& gsm, ISignalBus& signalBus, ISwapHistory& swapHistory)
    : engine_(engine), gsm_(gsm), signalBus_(signalBus), swapHistory_(swapHistory) {
  keyHandler_ = engine_.Events().UnhandledKey().Add([this](engine::Key key) { OnKey(key); });
  // Asked for by a key or by the screen's button alike; a new swap phase may ask again.
  swapStarted_ = signalBus_.Connect<GameFlowSignals::StartSwapMode>([this](const auto&) { simulationAsked_ = false; });
  simulationStarted_ =
      signalBus_.Connect<GameFlowSignals::StartSimulationMode>([this](const auto&) { simulationAsked_ = true; });
}

PlayKeys::~PlayKeys() { engine_.Events().UnhandledKey().Remove(keyHandler_); }

void PlayKeys::OnKey(engine::Key key) {
  if (key == engine::Key::Escape) {
    engine_.Loop().RequestQuit();
    return;
  }
  // Not while a finger is down: a passenger may be on its way to a drop.
  const auto& fingers = engine_.Touch().Fingers();
  const bool fingerDown = std::any_of(fingers.begin(), fingers.end(), [](const auto& f) { return f.isDown; });
  if (!gsm_.IsActive<CoreGameSwapState>() || fingerDown) return;
  if ((key == engine::Key::Space || key == engine::Key::Return) && !simulationAsked_) {
    signalBus_.Fire(GameFlowSignals::StartSimulationMode{});
  } else if (key == engine::Key::U) {
    swapHistory_.Undo(false);
  }
}
