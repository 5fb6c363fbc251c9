// One level file played in the game's full composition, headless, as
// `offboard-sim play` plays it: the session logs in at a fresh embedded
// backend, waits for the player's data and starts the level as the level
// map does, into the real CoreGameSwapState; the level's key serves the
// file; a recorded session replays to the same state through the same
// signals; the data directory is a temporary one unless one is given.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "composition/LevelSessionHost.h"
#include "engine/Engine.h"
#include "engine/assets/TextAsset.h"
#include "engine/input/InputRecording.h"
#include "engine/log/Log.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/signals/SignalBus.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"
#include "services/IAuthenticationService.h"
#include "services/IPlayerDataService.h"
#include "shop/IShopController.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"
#include "support/TestGame.h"

namespace {

std::string ContentLevel(int number) {
  std::ifstream in(std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/Level_" + std::to_string(number) + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  const auto at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

class LevelSessionTest : public ::testing::Test {
 protected:
  testsupport::TempDirectory files;

  std::filesystem::path LevelFile(const std::string& name, const std::string& text) {
    const auto file = files.Path() / name;
    std::ofstream(file) << text;
    return file;
  }

  static LevelSessionOptions Options(const std::filesystem::path& file, std::optional<int> levelNumber = {}) {
    LevelSessionOptions options;
    options.levelFile = file;
    options.levelNumber = levelNumber;
    options.game.headless = true;
    options.game.contentDirectory = OFFBOARD_CONTENT_DIR;
    return options;
  }

  // Runs frames until the session plays its level (or stops trying).
  static bool RunUntilPlaying(LevelSessionHost& host, int maxFrames = 200) {
    return testsupport::RunFramesUntil(
               host.Loop(),
               [&] {
                 const auto stage = host.Session().CurrentStage();
                 return stage == LevelSession::Stage::Playing || stage == LevelSession::Stage::Failed;
               },
               maxFrames, [] {}) &&
           host.Session().CurrentStage() == LevelSession::Stage::Playing;
  }
};

// Level 7's text played as level 3, whose key is the content's Level_3: the
// map is the file's, the level number the session's.
TEST_F(LevelSessionTest, ReachesTheSwapStateWithTheLevelBuiltFromTheFile) {
  const std::string text = ContentLevel(7);
  LevelSessionHost host(Options(LevelFile("cabin.txt", text), 3));
  engine::CapturingLogSink logs;
  std::vector<std::string> fired;
  auto observer = host.Services().Resolve<engine::SignalBus>().Fired().Connect(
      [&](const std::string& name) { fired.push_back(name); });
  std::string error;
  ASSERT_TRUE(host.Start(error)) << error;
  ASSERT_TRUE(RunUntilPlaying(host)) << host.Session().Failure();

  auto& services = host.Services();
  EXPECT_TRUE(services.Resolve<IGameStateMachine>().IsActive<CoreGameSwapState>());
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Information, "Game state: EmptyState -> CoreGameSwapState"));
  EXPECT_TRUE(services.Resolve<IAuthenticationService>().IsAuthenticated());
  ASSERT_NE(services.Resolve<IPlayerDataService>().PlayerData(), nullptr);

  auto& model = services.Resolve<IGameModel>();
  EXPECT_EQ(model.Level(), 2);
  ASSERT_NE(model.ActiveMap(), nullptr);
  const IMap& map = *model.ActiveMap();
  // Level 7 is 7 x 10 with 3 swaps; the content's Level_3 is 7 x 7 with 1.
  EXPECT_EQ(map.SizeX(), 7);
  EXPECT_EQ(map.SizeY(), 10);
  EXPECT_EQ(map.TotalSwaps(), 3);

  // The login and the player's data come first, then the level pop-up's three signals in its order.
  const auto at = [&](const std::string& name) { return std::find(fired.begin(), fired.end(), name) - fired.begin(); };
  EXPECT_LT(at("BackendSignals.PlayerAuthenticated"), at("BackendSignals.PlayerDataUpdateResult"));
  EXPECT_LT(at("BackendSignals.PlayerDataUpdateResult"), at("MetaGameSignals.MapSelected"));
  EXPECT_EQ(at("MetaGameSignals.MapSelected") + 1, at("GameFlowSignals.StartSwapMode"));
  // The consumable system answers the start of the phase with a cancel before the pop-up goes on.
  EXPECT_EQ(at("GameFlowSignals.StartSwapMode") + 1, at("CoreGameSignals.CancelConsumableItem"));
  EXPECT_EQ(at("CoreGameSignals.CancelConsumableItem") + 1, at("GameFlowSignals.GotoState"));
  EXPECT_LT(at("GameFlowSignals.GotoState"), static_cast<std::ptrdiff_t>(fired.size()));

  // The stores are loaded after the player's data, as the boot loads them.
  auto& shop = services.Resolve<IShopController>();
  EXPECT_TRUE(testsupport::RunFramesUntil(
      host.Loop(),
      [&] {
        return shop.IsLoaded(StoreId::GemStore) && shop.IsLoaded(StoreId::AirCoinStore) &&
               shop.IsLoaded(StoreId::ItemStore);
      },
      10, [] {}));
  EXPECT_LT(at("BackendSignals.PlayerDataUpdateResult"), at("ShopSignals.StoreLoadSucceeded"));
}

// The level a file plays as: the content's names give their own, any other
// file is level 1, and a number given wins.
TEST_F(LevelSessionTest, TheLevelIndexComesFromTheFileNameUnlessANumberIsGiven) {
  struct Case {
    std::string name;
    std::optional<int> levelNumber;
    int index;
  };
  const Case cases[] = {
      {"Level_7.txt", {}, 6},
      {"cabin.txt", {}, 0},
      {"cabin.txt", 12, 11},
      {"Level_7.txt", 2, 1},
  };
  for (const Case& c : cases) {
    LevelSessionHost host(Options(LevelFile(c.name, ContentLevel(7)), c.levelNumber));
    EXPECT_EQ(host.LevelIndex(), c.index) << c.name;
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    ASSERT_TRUE(RunUntilPlaying(host)) << host.Session().Failure();
    EXPECT_EQ(host.Services().Resolve<IGameModel>().Level(), c.index) << c.name;
  }
  EXPECT_THROW(LevelSessionHost(Options(LevelFile("Level_2147483648.txt", ContentLevel(7)))), std::runtime_error);
}

// A fresh player has reached only the first level; the session's level is
// reached first, as the level map would have it, and stays reached for the
// same player (a given data directory): a lower level changes nothing.
TEST_F(LevelSessionTest, ThePlayerReachesTheSessionsLevelBeforeItStarts) {
  const auto kept = files.Path() / "data";
  struct Case {
    int levelNumber;
    std::vector<int> stars;  // LevelStars once the level plays
  };
  const Case cases[] = {{1, {0}}, {4, {0, 0, 0, 0}}, {2, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    LevelSessionOptions options = Options(LevelFile("cabin.txt", ContentLevel(3)), c.levelNumber);
    options.game.dataDirectory = kept;
    LevelSessionHost host(options);
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    ASSERT_TRUE(RunUntilPlaying(host)) << host.Session().Failure();
    testsupport::RunFrames(host.Loop(), 3);  // the upload's answer
    const PlayerData* data = host.Services().Resolve<IPlayerDataService>().PlayerData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->LevelStars, c.stars) << "level " << c.levelNumber;
    EXPECT_FALSE(data->HasLevelUp) << "no stars, no account level";
  }
}

// The tool has no level map: asking for it or for the hub ends the session,
// whether or not that state can be entered; other moves do not.
TEST_F(LevelSessionTest, AskingForTheLevelMapOrTheHubLeavesTheLevel) {
  const std::vector<std::type_index> targets{typeid(CoreGameSimulationState), typeid(MapSelectionState),
                                             typeid(HubState)};
  for (const std::type_index& target : targets) {
    LevelSessionHost host(Options(LevelFile("cabin.txt", ContentLevel(3))));
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    ASSERT_TRUE(RunUntilPlaying(host)) << host.Session().Failure();
    engine::CapturingLogSink quiet;  // a move that cannot be made is logged
    host.Services().Resolve<ISignalBus>().Fire(GameFlowSignals::GotoState(target));
    testsupport::RunFrames(host.Loop(), 2);
    const bool leaves = target != std::type_index(typeid(CoreGameSimulationState));
    EXPECT_STREQ(ToString(host.Session().CurrentStage()),
                 ToString(leaves ? LevelSession::Stage::Left : LevelSession::Stage::Playing))
        << target.name();
  }
}

// What the evaluation screen's replay loads, through the game's asset provider.
TEST_F(LevelSessionTest, TheLevelsKeyServesTheFileAndNotTheContentLevel) {
  const std::string text = Replaced(ContentLevel(3), "\"Turns\": 9", "\"Turns\": 12");
  LevelSessionHost host(Options(LevelFile("Level_3.txt", text)));
  std::string error;
  ASSERT_TRUE(host.Start(error)) << error;
  ASSERT_TRUE(RunUntilPlaying(host)) << host.Session().Failure();
  EXPECT_EQ(host.Services().Resolve<IGameModel>().ActiveMap()->RemainingTurns(), 12);

  auto& assets = host.Services().Resolve<IAssetProvider>();
  const std::string key = AssetCatalogue::LevelKey(2);
  EXPECT_EQ(key, "Assets/Data/Level_3.txt");
  host.Services().Resolve<engine::IRoutineRunner>().StartRoutine(assets.LoadAsset(key));
  ASSERT_TRUE(testsupport::RunFramesUntil(
      host.Loop(), [&] { return assets.IsLoaded(key); }, 5, [] {}));
  EXPECT_EQ(assets.GetAsset<engine::TextAsset>(key)->Text(), text);
  // Other levels are still the content's.
  host.Services().Resolve<engine::IRoutineRunner>().StartRoutine(assets.LoadAsset(AssetCatalogue::LevelKey(3)));
  testsupport::RunFrames(host.Loop(), 2);
  EXPECT_EQ(assets.GetAsset<engine::TextAsset>(AssetCatalogue::LevelKey(3))->Text(), ContentLevel(4));
}

TEST_F(LevelSessionTest, AFaultyOrMissingLevelIsRefusedBeforeAFrameRuns) {
  struct Case {
    std::string text;  // empty: no file at all
    std::string error;
  };
  const Case cases[] = {
      {Replaced(ContentLevel(3), "\"TotalSwaps\": 1", "\"TotalSwaps\": \"one\""),
       "TotalSwaps must be an integer, not a string"},
      {Replaced(ContentLevel(3), "\"x\": 7", "\"x\": -7"), "Size (-7, 7) must not be negative"},
      {Replaced(ContentLevel(3), "GameElements/FastPassenger1", "GameElements/Nobody"),
       "PredefinedEntities[0].AssetId 'GameElements/Nobody' is not a passenger view key"},
      {"", "served for the key Assets/Data/Level_1.txt is not there"},
  };
  for (const Case& c : cases) {
    const auto file = c.text.empty() ? files.Path() / "missing.txt" : LevelFile("faulty.txt", c.text);
    LevelSessionHost host(Options(file));
    std::string error;
    EXPECT_FALSE(host.Start(error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(host.Loop().FrameCount(), 0u);
  }
}

TEST_F(LevelSessionTest, AFailedLoginEndsTheSessionWithTheReason) {
  LevelSessionOptions options = Options(LevelFile("cabin.txt", ContentLevel(3)));
  options.game.backendOffline = true;
  LevelSessionHost host(options);
  std::string error;
  ASSERT_TRUE(host.Start(error)) << error;
  EXPECT_FALSE(RunUntilPlaying(host));
  EXPECT_EQ(host.Session().CurrentStage(), LevelSession::Stage::Failed);
  EXPECT_EQ(host.Session().Failure(), "the login at the backend failed (see the log)");
  EXPECT_EQ(host.Services().Resolve<IGameModel>().ActiveMap(), nullptr) << "no level without a player";
}

TEST_F(LevelSessionTest, ATemporaryDataDirectoryGoesWithTheSessionAndAGivenOneStays) {
  const auto level = LevelFile("cabin.txt", ContentLevel(3));
  std::filesystem::path temporary;
  {
    LevelSessionHost host(Options(level));
    temporary = host.DataDirectory();
    EXPECT_TRUE(host.OwnsDataDirectory());
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    ASSERT_TRUE(RunUntilPlaying(host)) << host.Session().Failure();
    EXPECT_TRUE(std::filesystem::exists(temporary / "backend.sqlite"));
  }
  EXPECT_FALSE(std::filesystem::exists(temporary));

  // A given directory keeps the backend and the device: the next session is the same player.
  const auto kept = files.Path() / "data";
  std::string firstPlayer;
  for (int session = 0; session < 2; ++session) {
    LevelSessionOptions options = Options(level);
    options.game.dataDirectory = kept;
    LevelSessionHost host(options);
    EXPECT_FALSE(host.OwnsDataDirectory());
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    ASSERT_TRUE(RunUntilPlaying(host)) << host.Session().Failure();
    const std::string player = host.Services().Resolve<IPlayerDataService>().PlayerId();
    EXPECT_FALSE(player.empty());
    if (session == 0) firstPlayer = player;
    EXPECT_EQ(player, firstPlayer);
  }
  EXPECT_TRUE(std::filesystem::exists(kept / "backend.sqlite"));
}

struct SessionTrace {
  std::vector<std::string> signals;  // "frame name", every fire
  std::string state;
  engine::UtcTicks clock = 0;
  bool operator==(const SessionTrace&) const = default;
};

// A session of 140 frames; live it taps the screen, presses Space and moves
// the clock on, recorded; replayed it takes all of that from the recording.
// The tap comes after the level-start banner, which takes the presses while
// it covers the board.
SessionTrace RunRecordedSession(const std::filesystem::path& level, const std::filesystem::path& recording,
                                bool replay) {
  LevelSessionOptions options;
  options.levelFile = level;
  options.game.headless = true;
  options.game.contentDirectory = OFFBOARD_CONTENT_DIR;
  engine::InputReplay recorded;
  if (replay) {
    EXPECT_TRUE(recorded.Load(recording));
    EXPECT_TRUE(recorded.Session().has_value());
    if (recorded.Session()) {
      options.game.randomSeed = recorded.Session()->seed;
      options.game.utcStart = recorded.Session()->utcStart;
    }
  }
  LevelSessionHost host(options);
  engine::Engine& engine = host.Engine();
  if (replay) {
    engine.StartReplay(std::move(recorded));
  } else {
    EXPECT_TRUE(engine.StartRecording(recording));
  }
  SessionTrace trace;
  auto observer = host.Services().Resolve<engine::SignalBus>().Fired().Connect(
      [&](const std::string& name) { trace.signals.push_back(std::to_string(host.Loop().FrameCount()) + " " + name); });
  std::string error;
  EXPECT_TRUE(host.Start(error)) << error;
  for (int frame = 1; frame <= 140; ++frame) {
    if (!replay && frame == 110) {
      engine.PushInput(engine::InputEvent::Down(0, {270.0f, 480.0f}));
      engine.PushInput(engine::InputEvent::KeyPressed(engine::Key::Space));
    }
    if (!replay && frame == 111) engine.PushInput(engine::InputEvent::Up(0, {270.0f, 480.0f}));
    if (!replay && frame == 120) engine.PushInput(engine::InputEvent::ClockJumped(2 * engine::TicksPerHour));
    host.Loop().RunFrame();
  }
  const IGameState* active = host.Services().Resolve<IGameStateMachine>().ActiveState();
  trace.state = active ? engine::DemangledName(typeid(*active)) : "none";
  trace.clock = engine.Clock().NowTicks();
  return trace;
}

TEST_F(LevelSessionTest, ARecordedSessionReplaysToTheSameStateThroughTheSameSignals) {
  const auto level = LevelFile("Level_3.txt", ContentLevel(3));
  const auto recording = files.Path() / "session.jsonl";
  const SessionTrace live = RunRecordedSession(level, recording, false);
  EXPECT_EQ(live.state, "CoreGameSwapState");
  const auto fired = [&](const std::string& name) {
    return std::any_of(live.signals.begin(), live.signals.end(),
                       [&](const std::string& entry) { return entry.ends_with(" " + name); });
  };
  EXPECT_TRUE(fired("MetaGameSignals.MapSelected"));
  EXPECT_TRUE(fired("InputSignals.FingerDown")) << "the recorded tap reached the game";

  const SessionTrace replayed = RunRecordedSession(level, recording, true);
  EXPECT_EQ(replayed.state, live.state);
  EXPECT_EQ(replayed.clock, live.clock) << "the clock starts where the recording's did, and jumps as it did";
  EXPECT_EQ(replayed.signals, live.signals);
}

}  // namespace
