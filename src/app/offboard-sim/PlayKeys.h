// PlayKeys: the tool's keyboard shortcuts for what the swap screen's buttons
// do, so a designer can play without aiming: Space or Enter starts the
// simulation (once per swap phase, as the screen's start button fires
// GameFlowSignals.StartSimulationMode), U takes back the last swap (the undo
// button's ISwapHistory.Undo), Esc ends the session. Space, Enter and U act
// only while CoreGameSwapState is active and no finger is down, Esc at any
// time.
#pragma once

#include <cstdint>

#include "engine/util/ScopedConnection.h"

namespace engine {
class Engine;
enum class Key;
}  // namespace engine
class IGameStateMachine;
class ISignalBus;
class ISwapHistory;

class PlayKeys final {
 public:
  PlayKeys(engine::Engine& engine, IGameStateMachine& gsm, ISignalBus& signalBus, ISwapHistory& swapHistory);
  ~PlayKeys();
  PlayKeys(const PlayKeys&) = delete;
  PlayKeys& operator=(const PlayKeys&) = delete;

 private:
  void OnKey(engine::Key key);

  engine::Engine& engine_;
  IGameStateMachine& gsm_;
  ISignalBus& signalBus_;
  ISwapHistory& swapHistory_;
  bool simulationAsked_ = false;
  std::uint64_t keyHandler_ = 0;
  engine::ScopedConnection swapStarted_;
  engine::ScopedConnection simulationStarted_;
};
