// SimulationHost: the cabin simulation composed on its own -- the signal
// bus with the whole catalogue, the routine runner and the simulation's
// registrations -- for the designers' tool, tests and benchmarks that run
// levels without the rest of the game. As in the game, the engine (when
// bound) hooks the frame first and the game model subscribes before the tick
// manager, so it counts a turn first.
#pragma once

#include <functional>

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/frame/FrameLoop.h"

class SimulationHost final {
 public:
  // moreBindings adds registrations (a board, fakes) before anything is made.
  explicit SimulationHost(const std::function<void(engine::Container&)>& moreBindings = {});
  ~SimulationHost();

  // What a board needs besides the simulation: the engine and the asset provider.
  static void BindEngineAndAssets(engine::Container& container, const engine::EngineOptions& options = {});
  SimulationHost(const SimulationHost&) = delete;
  SimulationHost& operator=(const SimulationHost&) = delete;

  engine::FrameLoop& Loop() { return loop_; }
  engine::Container& Services() { return container_; }

 private:
  engine::FrameLoop loop_;
  engine::Container container_;
  engine::FrameLoop::CallbackId perFrame_ = 0;
};
