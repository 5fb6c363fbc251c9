/*
 * Builds a playable board on a headless engine for tests to drive. The constructor loads the
 * element templates by stepping frames, Select makes a level the active map by signal, BuildBoard
 * instantiates a view of that map, and BeginSimulation moves the game on from the swap phase.
 * Select has to come before BuildBoard, which dereferences the active map. The view is kept in
 * board, which ViewOf searches. Cabin and Passenger compose small levels as JSON for tests that
 * need no content file.
 */
#include "ViewBoardFixture.h"

#include <fstream>
#include <sstream>

#include "SuiteBoardAssets.h"
#include "assets/AssetCatalogue.h"
#include "board/BoardInstaller.h"
#include "board/passenger/PassengerGridView.h"
#include "board/views/MapView.h"
#include "composition/Installers.h"
#include "engine/routines/RoutineRunner.h"
#include "flow/states/CorePhaseSteps.h"
#include "signals/Signals.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/clock/TimeProvider.h"

namespace boardtest {

std::vector<std::string> GameElementKeys() {
  return {AssetCatalogue::BoardElementKeys.begin(), AssetCatalogue::BoardElementKeys.end()};
}

// A file that cannot be opened gives an empty string, not an error.
std::string LevelText(const std::string& file) {
  std::ifstream in(std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ViewBoardFixture::ViewBoardFixture()
    : host_([](engine::Container& c) {
        BoardInstaller::RegisterComponents();
        SimulationHost::BindEngineAndAssets(c);
      }) {
  SuiteBoardAssets::OfferTo(Engine().Assets());
  auto& runner = container_.Resolve<engine::IRoutineRunner>();
  auto handle = runner.StartRoutine(Assets().LoadAssets(GameElementKeys()));
  // Loading advances as frames run, so the loop steps them until the routine ends. The limit of
  // 200 turns a load that hangs into failed expectations below instead of an endless test.
  for (int i = 0; i < 200 && handle.IsRunning(); ++i) loop_.RunFrame();
  for (const auto& key : GameElementKeys()) EXPECT_TRUE(Assets().IsLoaded(key)) << key;
}

ViewBoardFixture::~ViewBoardFixture() = default;

void ViewBoardFixture::SetUpTestSuite() { SuiteBoardAssets::Read(); }

void ViewBoardFixture::TearDownTestSuite() { SuiteBoardAssets::Forget(); }

TimeProvider& ViewBoardFixture::Clock() { return container_.Resolve<TimeProvider>(); }

void ViewBoardFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) loop_.RunFrame();
}

IMap& ViewBoardFixture::Select(const std::string& levelText, int levelNumber) {
  Bus().Fire(MetaGameSignals::MapSelected(levelText, levelNumber));
  // No frame runs between the signal and this check: the map has to be active when Fire returns,
  // because Map() dereferences it next.
  EXPECT_NE(Model().ActiveMap(), nullptr);
  return Map();
}

MapView& ViewBoardFixture::BuildBoard() {
  engine::SceneObject* copy = Assets().GetAssetInstance(AssetCatalogue::GameElements::MapView);
  // A second call points board at the new copy and leaves the earlier one in the scene, so a test
  // that builds several boards destroys the old one first.
  board = copy->GetComponent<MapView>();
  EXPECT_NE(board, nullptr);
  board->Load(Map());
  Frames(1);
  return *board;
}

void ViewBoardFixture::BeginSimulation(bool startClock) {
  // The start button, then the phase change as the states take it; the
  // board stays the one built for the swap phase.
  Bus().Fire(GameFlowSignals::StartSimulationMode{});
  CorePhaseSteps steps(Bus(), container_.Resolve<IGridEntityTickManager>(), Model());
  steps.ExitSwap();
  steps.EnterSimulation();
  // A test that delivers the ticks itself keeps the clock from adding its own.
  if (!startClock) Bus().Fire(CoreGameSignals::StopSimulationTimer{});
}

PassengerGridView* ViewBoardFixture::ViewOf(const IGridEntity* entity) const {
  if (!board) return nullptr;
  for (auto* view : board->EntityViews()) {
    auto* passenger = view->GetComponent<PassengerGridView>();
    // Entities are matched by address, so an equal entity from another map does not count.
    if (passenger && passenger->ObservedEntity() == entity) return passenger;
  }
  return nullptr;
}

nlohmann::json Cell(int x, int y) { return {{"x", x}, {"y", y}}; }

nlohmann::json Cabin(bool twoExits) {
  nlohmann::json level = {{"Size", Cell(7, 9)}, {"Turns", 50}, {"TotalSwaps", 3}, {"Required", 1}};
  level["AvailableExits"] = {Cell(3, 8)};
  if (twoExits) level["AvailableExits"].push_back(Cell(3, 0));
  for (int y = 1; y < 8; ++y) level["GangwayFields"].push_back(Cell(3, y));
  // With one exit (3, 0) joins the aisle, giving 8 aisle cells; with two it is an exit and the
  // aisle has 7. Either way 12 walls and 42 unlisted cells complete the 63.
  if (!twoExits) level["GangwayFields"].push_back(Cell(3, 0));
  for (int x = 0; x < 7; ++x) {
    if (x == 3) continue;
    level["WallFields"].push_back(Cell(x, 8));
    level["WallFields"].push_back(Cell(x, 0));
  }
  // Set explicitly so that a level without passengers still carries an empty array.
  level["PredefinedEntities"] = nlohmann::json::array();
  return level;
}

nlohmann::json Passenger(int x, int y, const std::string& assetId, bool key, float standUp, int delay) {
  return {{"GridPosition", Cell(x, y)},
          {"AssetId", assetId},
          {"Values",
           {{"StandUpPriority", standUp},
            {"StartWalkPriority", 1},
            {"MovementDelay", delay},
            {"IsKeyCharacter", key},
            {"Color", 0}}}};
}

}  // namespace boardtest
