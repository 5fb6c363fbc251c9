// AutomationTarget: what a script acts on -- the engine whose input queue it
// feeds and whose scene it reads, the engine's signal bus it listens to, and
// how the host names its current state and finds its board. The game names
// the state machine's active state (offboard and offboard-sim play alike); a
// host without game states names whatever it has in their place.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Container;
class Engine;
class SignalBus;
}  // namespace engine
class IEditorAutomation;
class MapView;

struct AutomationTarget {
  engine::Engine* engine = nullptr;
  engine::SignalBus* signals = nullptr;       // nullptr: wait-signal fails
  std::function<std::string()> currentState;  // empty: wait-state and expect-state fail
  // The board tap-cell and drag-cell aim at; empty: the first active MapView of the scene.
  std::function<MapView*()> board;
  // A level editor's way in for the editor steps; nullptr: they fail.
  IEditorAutomation* editor = nullptr;

  // The game's composition: its engine, signal bus and game state machine.
  static AutomationTarget ForGame(engine::Container& services);
};
