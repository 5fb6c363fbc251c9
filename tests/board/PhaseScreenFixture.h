// PhaseScreenFixture: the phase screens as the game shows them -- the whole
// composition headless (GameHost, not started: no state runs, the tests take
// the states' steps themselves), the real screen templates from content over
// the real board, the real signal bus, and on demand the player services
// logged in to the embedded backend and the audio set up. The simulation
// clock and the touch dispatcher run every frame, as the started game runs
// them; each frame first waits for the backend's worker, so an answer
// arrives on the frame after its call.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assets/IAssetProvider.h"
#include "composition/GameHost.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "simulation/grid/CellPosition.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"
#include "support/TestGame.h"

class DragDropSystem;
class MapView;

namespace screentest {

inline constexpr const char* SwapScreen = "UI/SwapModeUI.prefab";
inline constexpr const char* SimulationScreen = "UI/SimulationModeUI.prefab";
inline constexpr const char* EvaluationScreen = "UI/EvaluationModeUI.prefab";

class PhaseScreenFixture : public ::testing::Test {
 protected:
  PhaseScreenFixture();
  ~PhaseScreenFixture() override;
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  engine::Container& Services() { return host_.Services(); }
  engine::FrameLoop& Loop() { return host_.Loop(); }
  engine::Engine& Engine() { return Services().Resolve<engine::Engine>(); }
  engine::Scene& Scene() { return Engine().GetScene(); }
  ISignalBus& Bus() { return Services().Resolve<ISignalBus>(); }
  IGameModel& Model() { return Services().Resolve<IGameModel>(); }
  IAssetProvider& Assets() { return Services().Resolve<IAssetProvider>(); }
  IMap& Map() { return *Model().ActiveMap(); }

  void Frames(int count);
  // Runs a routine on the game's runner until it ends (at most maxFrames).
  void Run(engine::Routine routine, int maxFrames = 200);
  // The player logs in and the services load what they load after a login.
  void LogIn();
  // The audio layers, as the boot sets them up.
  void SetUpAudio();

  // Selects the level through MapSelected, as the level pop-up does, and
  // begins its swap phase.
  IMap& Select(const std::string& levelText, int levelNumber = 0);
  IMap& Select(const nlohmann::json& level, int levelNumber = 0);
  // The board of the active map, after its first frame.
  MapView& BuildBoard();
  // A copy of a phase screen, made as its state makes it, after its first frame.
  engine::SceneObject& MakeScreen(const std::string& key);
  // The swap phase's drag-and-drop and a drag by finger from one cell to another.
  void StartDragDrop();
  void Drag(CellPosition from, CellPosition to);
  engine::Vector2 ScreenOf(int x, int y) const;
  // The start of the simulation as its state takes it: the entities are
  // registered and the clock runs.
  void BeginSimulation();
  // A run of the level in which `out` of its key characters got off, graded
  // by the evaluation service as the evaluation state asks for it, on the
  // evaluation screen made just before.
  engine::SceneObject& Evaluate(const nlohmann::json& level, int out, int levelNumber = 0);

  // Every signal of type S fired from now on.
  template <class S>
  std::vector<S>& Record() {
    auto recorded = std::make_shared<std::vector<S>>();
    Bus().Subscribe<S>(this, static_cast<int>(recorders_.size()), [recorded](const S& s) { recorded->push_back(s); });
    recorders_.push_back(recorded);
    return *recorded;
  }

  MapView* board = nullptr;

 private:
  testsupport::TempDirectory dataDirectory_;
  GameHost host_;
  std::unique_ptr<DragDropSystem> dragDrop_;
  std::vector<std::shared_ptr<void>> recorders_;
  engine::FrameLoop::CallbackId perFrame_ = 0;
};

// A level with a 7 x 9 cabin, an aisle at x = 3 and exits at its top and
// bottom; `passengers` as (x, y, key character).
struct PassengerAt {
  int x;
  int y;
  bool key;
};
nlohmann::json Cabin(int totalSwaps, int required, const std::vector<PassengerAt>& passengers, int turns = 30);
// The cabin with `keys` key characters, `required` of them needed, and one other passenger.
nlohmann::json KeyLevel(int keys, int required);
std::string LevelText(const std::string& file);

}  // namespace screentest
