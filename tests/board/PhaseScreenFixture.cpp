/*
 * Builds a headless game for each test and moves it on by hand, one frame at a time. Construction
 * creates the services in a fixed order and loads the board and screen assets, so tests can make
 * instances at once. Select comes first, as the later steps read the active map; BuildBoard then
 * sets the board pointer that ScreenOf and Drag use. BeginSimulation closes the swap phase and its
 * drag-and-drop. Waiting goes through Frames, which lets the backend finish first, and the free
 * functions at the end supply levels.
 */
#include "PhaseScreenFixture.h"

#include <fstream>
#include <sstream>

#include "SuiteBoardAssets.h"
#include "assets/AssetCatalogue.h"
#include "audio/IAudioService.h"
#include "backend/EmbeddedBackend.h"
#include "board/input/DragDropSystem.h"
#include "board/input/TouchDispatcher.h"
#include "board/views/MapView.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/routines/IRoutineRunner.h"
#include "flow/states/CorePhaseSteps.h"
#include "services/IAuthenticationService.h"
#include "services/ICatalogService.h"
#include "services/IEvaluationService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/clock/TimeProvider.h"
#include "simulation/grid/GridMath.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/model/ISwapHistory.h"

namespace screentest {
namespace {

GameOptions Options(const std::filesystem::path& dataDirectory) {
  GameOptions options;
  options.dataDirectory = dataDirectory;
  options.headless = true;
  options.contentDirectory = OFFBOARD_CONTENT_DIR;
  return options;
}

nlohmann::json Cell(int x, int y) { return {{"x", x}, {"y", y}}; }

}  // namespace

// The data directory is declared before the host, so it exists when the host is built and is
// removed after the host has gone.
PhaseScreenFixture::PhaseScreenFixture() : host_(Options(dataDirectory_.Path())) {
  engine::Log::SetStderrEnabled(false);
  auto& services = Services();
  boardtest::SuiteBoardAssets::OfferTo(Engine().Assets());
  // In the order the game's states bring them into being: the model counts a
  // tick before the tick manager lets the entities act.
  services.Resolve<IGameModel>();
  services.Resolve<IGridEntityTickManager>();
  services.Resolve<ISwapHistory>();
  services.Resolve<IEvaluationService>();
  auto& touch = services.Resolve<TouchDispatcher>();
  auto& clock = services.Resolve<TimeProvider>();
  // Touches are handled before the clock moves, so input in a frame takes effect before a tick of
  // that frame. The id is kept because the destructor removes the callback.
  perFrame_ = Loop().Add(engine::FramePhase::Update, [&touch, &clock] {
    touch.OnFrame();
    clock.OnFrame();
  });
  std::vector<std::string> keys(AssetCatalogue::BoardElementKeys.begin(), AssetCatalogue::BoardElementKeys.end());
  keys.insert(keys.end(), {SwapScreen, SimulationScreen, EvaluationScreen});
  // Loading runs to its end here, and a key that did not load is reported by name before any test
  // body starts.
  Run(Assets().LoadAssets(keys));
  for (const auto& key : keys) EXPECT_TRUE(Assets().IsLoaded(key)) << key;
}

PhaseScreenFixture::~PhaseScreenFixture() {
  // Drag-and-drop is shut down by hand while the services still stand.
  if (dragDrop_) dragDrop_->ShutDown();
  Loop().Remove(perFrame_);
  engine::Log::SetStderrEnabled(true);
}

void PhaseScreenFixture::SetUpTestSuite() { boardtest::SuiteBoardAssets::Read(); }

void PhaseScreenFixture::TearDownTestSuite() { boardtest::SuiteBoardAssets::Forget(); }

void PhaseScreenFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    // Asking whether the backend was created keeps a plain frame from creating it in tests that
    // never log in. The cast is needed because waiting belongs to the embedded backend and not to
    // the interface.
    if (Services().IsCreated<IBackendClient>()) {
      if (auto* backend = dynamic_cast<EmbeddedBackend*>(&Services().Resolve<IBackendClient>())) {
        backend->WaitUntilIdle();
      }
    }
    Loop().RunFrame();
  }
}

void PhaseScreenFixture::Run(engine::Routine routine, int maxFrames) {
  auto handle = Services().Resolve<engine::IRoutineRunner>().StartRoutine(std::move(routine));
  // A routine that never ends uses up maxFrames and fails the check below instead of hanging the
  // suite.
  for (int i = 0; i < maxFrames && handle.IsRunning(); ++i) Frames(1);
  EXPECT_FALSE(handle.IsRunning());
}

void PhaseScreenFixture::LogIn() {
  // All four services are resolved before the login, so they exist when it happens and can load
  // their data after it.
  auto& authentication = Services().Resolve<IAuthenticationService>();
  auto& catalog = Services().Resolve<ICatalogService>();
  auto& playerData = Services().Resolve<IPlayerDataService>();
  auto& inventory = Services().Resolve<IInventoryService>();
  authentication.Authenticate({});
  for (int i = 0; i < 30; ++i) {
    // The answers arrive over several frames, so all three are awaited together. Energy must be
    // above zero: a player without any would count as not loaded.
    if (playerData.PlayerData() && !catalog.CatalogItems().empty() &&
        inventory.GetCurrencyValue(CurrencyType::Energy) > 0) {
      return;
    }
    Frames(1);
  }
  // This ends LogIn alone; the calling test goes on.
  FAIL() << "the player services did not load";
}

void PhaseScreenFixture::SetUpAudio() { Run(Services().Resolve<IAudioService>().SetupAudio()); }

IMap& PhaseScreenFixture::Select(const std::string& levelText, int levelNumber) {
  // No frame runs between the signals, so the map has to be active as soon as this one has been
  // fired.
  Bus().Fire(MetaGameSignals::MapSelected(levelText, levelNumber));
  EXPECT_NE(Model().ActiveMap(), nullptr);
  Bus().Fire(GameFlowSignals::StartSwapMode{});
  return Map();
}

IMap& PhaseScreenFixture::Select(const nlohmann::json& level, int levelNumber) {
  return Select(level.dump(), levelNumber);
}

MapView& PhaseScreenFixture::BuildBoard() {
  // The pointer is overwritten, so a test that builds a second board destroys the first one
  // beforehand.
  board = Assets().GetAssetInstance(AssetCatalogue::GameElements::MapView)->GetComponent<MapView>();
  EXPECT_NE(board, nullptr);
  board->Load(Map());
  Frames(1);
  return *board;
}

engine::SceneObject& PhaseScreenFixture::MakeScreen(const std::string& key) {
  engine::SceneObject* screen = Assets().GetAssetInstance(key);
  Frames(1);
  return *screen;
}

void PhaseScreenFixture::StartDragDrop() { dragDrop_ = Services().Make<DragDropSystem>(); }

// Goes from cell to board position, through the passengers' parent to the world, and through the
// board's camera to the screen. The camera is read at each call, so the result follows a resized
// window.
engine::Vector2 PhaseScreenFixture::ScreenOf(int x, int y) const {
  auto* camera = board->MapCam->GetComponent<engine::Camera>();
  const engine::Vector3 local = GridMath::GridToWorldPosition(static_cast<float>(x), static_cast<float>(y));
  const engine::Vector2 world = board->PassengerStartPosition->TransformPoint({local.x, local.y});
  return camera->WorldToScreen({world.x, world.y, 0.0f});
}

void PhaseScreenFixture::Drag(CellPosition from, CellPosition to) {
  const engine::Vector2 a = ScreenOf(from.x, from.y);
  const engine::Vector2 b = ScreenOf(to.x, to.y);
  // Each event gets its own frame, as a real finger would. From (100, 200) to (300, 400) it
  // presses at the first point, passes (200, 300), reaches the second and lifts there.
  for (const auto& event : {engine::InputEvent::Down(0, a), engine::InputEvent::Move(0, a + (b - a) * 0.5f),
                            engine::InputEvent::Move(0, b), engine::InputEvent::Up(0, b)}) {
    Engine().PushInput(event);
    Frames(1);
  }
  Frames(2);
}

void PhaseScreenFixture::BeginSimulation() {
  // Drag-and-drop belongs to the swap phase and must be gone before the entities start to move.
  if (dragDrop_) {
    dragDrop_->ShutDown();
    dragDrop_.reset();
  }
  CorePhaseSteps steps(Bus(), Services().Resolve<IGridEntityTickManager>(), Model());
  steps.ExitSwap();
  steps.EnterSimulation();
}

engine::SceneObject& PhaseScreenFixture::Evaluate(const nlohmann::json& level, int out, int levelNumber) {
  Select(level, levelNumber);
  int deboarded = 0;
  for (IGridEntity* entity : Map().GetCurrentGridEntities()) {
    // Key characters leave in the order of the map's list until `out` have gone; if the level has
    // fewer, all of them leave.
    if (deboarded == out) break;
    if (entity->Values() && entity->Values()->IsKeyCharacter) {
      Bus().Fire(CoreGameSignals::EntityDeboarded(entity));
      ++deboarded;
    }
  }
  // The screen is made before the grading is asked for, so it is there when the result comes.
  engine::SceneObject& screen = MakeScreen(EvaluationScreen);
  Bus().Fire(CoreGameSignals::Evaluate(&Map()));
  return screen;
}

nlohmann::json KeyLevel(int keys, int required) {
  std::vector<PassengerAt> passengers;
  // Seats skip the aisle at x = 3: i = 2 gives (2, 4) and i = 3 gives (4, 2). Six keys fill x up
  // to 6; a seventh would fall outside the cabin. Rows 2 to 4 keep clear of the other passenger in
  // row 6.
  for (int i = 0; i < keys; ++i) passengers.push_back({i < 3 ? i : i + 1, 2 + i % 3, true});
  passengers.push_back({5, 6, false});
  return Cabin(3, required, passengers);
}

nlohmann::json Cabin(int totalSwaps, int required, const std::vector<PassengerAt>& passengers, int turns) {
  nlohmann::json level = {{"Size", Cell(7, 9)}, {"Turns", turns}, {"TotalSwaps", totalSwaps}, {"Required", required}};
  level["AvailableExits"] = {Cell(3, 8), Cell(3, 0)};
  for (int y = 1; y < 8; ++y) level["GangwayFields"].push_back(Cell(3, y));
  for (int x = 0; x < 7; ++x) {
    // The end rows are wall except in the aisle's column, where the exits are.
    if (x == 3) continue;
    level["WallFields"].push_back(Cell(x, 8));
    level["WallFields"].push_back(Cell(x, 0));
  }
  // Set explicitly so that a level without passengers has an empty list and not a missing entry.
  level["PredefinedEntities"] = nlohmann::json::array();
  for (const auto& p : passengers) {
    level["PredefinedEntities"].push_back({{"GridPosition", Cell(p.x, p.y)},
                                           {"AssetId", "GameElements/FastPassenger1"},
                                           {"Values",
                                            {{"StandUpPriority", 1.0},
                                             {"StartWalkPriority", 4},
                                             {"MovementDelay", 0},
                                             {"IsKeyCharacter", p.key},
                                             {"Color", 0}}}});
  }
  return level;
}

// A file that cannot be opened gives an empty string, with no error here.
std::string LevelText(const std::string& file) {
  std::ifstream in(std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace screentest
