// Playground: a level played on the real board -- views, drag-and-drop,
// door buttons, clock and game model composed as the game composes them --
// with a driver of its own in place of the phase states: the swap phase
// until Space or Enter (U takes back the last swap), then the simulation
// phase as its state begins it, and at the end the grade as `run` prints
// it. Runs in the window or headless; recorded input replays exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Scenario.h"
#include "SimSession.h"
#include "composition/SimulationHost.h"
#include "engine/di/Container.h"
#include "engine/frame/FrameLoop.h"
#include "engine/input/InputEvent.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/routines/Routine.h"
#include "flow/states/CorePhaseSteps.h"

namespace engine {
class Engine;
class SceneObject;
class Text;
}  // namespace engine
class DragDropSystem;
class IMap;
class ISignalBus;
class MapView;

class Playground final {
 public:
  enum class Phase { Loading, Swap, Simulation, Finished, Failed };

  static constexpr const char* HudKey = "UI/BoardPlayground.prefab";
  static constexpr int MaxTicks = 1000;
  // World units kept free above and below the cabin, per unit of its height.
  static constexpr float HudMarginShare = 0.25f;

  // The engine starts from `engineOptions` (a replay's seed and clock start).
  explicit Playground(const engine::EngineOptions& engineOptions = {});
  ~Playground();
  Playground(const Playground&) = delete;
  Playground& operator=(const Playground&) = delete;

  // Checks the level and starts loading the board; the swap phase begins a
  // few frames later. False with "field reason" in error for a faulty level.
  bool Start(const LevelFile& file, std::string& error);

  engine::FrameLoop& Loop() { return loop_; }
  engine::Engine& Engine();
  engine::Container& Services() { return container_; }
  Phase CurrentPhase() const { return phase_; }
  // Why the playground failed (Phase::Failed).
  const std::string& Failure() const { return failure_; }
  // Set when the game model asked for the evaluation.
  const std::optional<ScenarioOutcome>& Outcome() const { return outcome_; }
  std::string StatusLine() const;
  MapView* Board() const { return board_; }

  // What the keys do (public for tests and scripted runs).
  void Undo();
  void StartSimulation();

 private:
  engine::Routine Begin(LevelFile file);
  engine::Routine BeginSimulation();
  void BuildBoard();
  void OnKey(engine::Key key);
  void OnFrame();
  void Fail(std::string message);
  IMap& ActiveMap();
  ISignalBus& Bus();

  SimulationHost host_;
  engine::FrameLoop& loop_{host_.Loop()};
  engine::Container& container_{host_.Services()};
  CorePhaseSteps phaseSteps_;
  engine::FrameLoop::CallbackId perFrame_ = 0;
  engine::RoutineHandle loading_;
  std::uint64_t keyHandler_ = 0;
  Phase phase_ = Phase::Loading;
  std::string failure_;
  std::unique_ptr<DragDropSystem> dragDrop_;
  engine::SceneObject* boardObject_ = nullptr;
  MapView* board_ = nullptr;
  engine::SceneObject* hud_ = nullptr;
  engine::Text* status_ = nullptr;
  engine::Text* hint_ = nullptr;
  int ticks_ = 0;
  std::optional<ScenarioOutcome> outcome_;
};

const char* ToString(Playground::Phase phase);
