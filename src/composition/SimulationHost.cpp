/*
 * Builds a container in a fixed order: bindings, then the objects whose creation order matters,
 * then Start, and last the per-frame Tick.
 */
#include "composition/SimulationHost.h"

#include "composition/Installers.h"
#include "engine/Engine.h"
#include "engine/routines/RoutineRunner.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/composition/SimulationBindings.h"
#include "simulation/model/IGameModel.h"
#include "simulation/model/ISwapHistory.h"

SimulationHost::SimulationHost(const std::function<void(engine::Container&)>& moreBindings) {
  container_.BindInstance<engine::FrameLoop>(loop_);
  SignalInstaller::Install(container_);
  container_.BindSingleOnEngineObject<engine::IRoutineRunner, engine::RoutineRunner>(
      "RoutineRunner",
      [](engine::Container& c) { return std::make_unique<engine::RoutineRunner>(c.Resolve<engine::FrameLoop>()); });
  SimulationBindings::Install(container_);
  // The default argument is an empty function, and calling one would throw std::bad_function_call.
  if (moreBindings) moreBindings(container_);
  if (container_.IsBound<engine::Engine>()) container_.Resolve<engine::Engine>();
  container_.Resolve<IGameModel>();
  container_.Resolve<IGridEntityTickManager>();
  container_.Resolve<ISwapHistory>();
  container_.Start();
  // Added after Start, so the container is never ticked from the loop before it has started.
  perFrame_ = loop_.Add(engine::FramePhase::Update, [this] { container_.Tick(); });
}

// The callback captures this, so it is removed before the members are destroyed.
SimulationHost::~SimulationHost() { loop_.Remove(perFrame_); }
