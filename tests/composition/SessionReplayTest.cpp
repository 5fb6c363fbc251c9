// A recorded game session replays exactly: the recording's first line holds
// the seed and the clock's start, the game is built from them, and a jump of
// the clock is input like any other. The terminal's drops (draws of the
// engine's random source) and the building timers (reads of the game's
// clock) come out the same.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/EmbeddedBackend.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "composition/GameHost.h"
#include "engine/Engine.h"
#include "engine/device/IDeviceIdentifier.h"
#include "engine/input/InputRecording.h"
#include "engine/log/Log.h"
#include "services/IAuthenticationService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/values/PlayerData.h"
#include "support/TestGame.h"

namespace {

constexpr engine::UtcTicks ClockJump = 3 * engine::TicksPerHour;
constexpr int Drops = 4;
constexpr engine::UtcTicks TerminalWait = 12 * engine::TicksPerHour;  // the seed content's at level 1

// The player's terminal, bought on the backend (as the operator tool grants it).
void BuildTerminal(engine::Container& services, const std::filesystem::path& dataDirectory) {
  dynamic_cast<EmbeddedBackend&>(services.Resolve<IBackendClient>()).WaitUntilIdle();
  const BackendContent content =
      BackendContent::LoadFromDirectory(std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Backend");
  SqliteBackendStorage storage(dataDirectory / "backend.sqlite");
  const ReceiptSigner receipts("session-replay-key");
  BackendRules rules(storage, content, services.Resolve<engine::IUtcClock>(), receipts);
  const auto built =
      rules.OperatorGrantItem(services.Resolve<engine::IDeviceIdentifier>().UniqueIdentifier(), "upgrade_TERMINAL_1");
  EXPECT_TRUE(built.Ok()) << built.Error.ErrorReport;
}

struct SessionTrace {
  std::vector<std::string> drops;
  std::int64_t terminalTimer = 0;
  engine::UtcTicks clockAtEnd = 0;

  friend bool operator==(const SessionTrace&, const SessionTrace&) = default;
};

// One session on a fresh data directory: log in, jump the clock (live only:
// a replay takes the jump from its recording), set the terminal's timer and
// claim a few drops, each once the terminal's wait has passed. Waiting for the backend's worker before each frame
// makes every answer arrive in the same frame in every run.
SessionTrace RunSession(GameOptions options, const std::filesystem::path& recording, bool replay) {
  testsupport::TempDirectory directory;
  options.dataDirectory = directory.Path();
  options.headless = true;
  options.contentDirectory = OFFBOARD_CONTENT_DIR;
  GameHost host(options);
  auto& services = host.Services();
  auto& engine = services.Resolve<engine::Engine>();
  if (replay) {
    EXPECT_TRUE(engine.StartReplay(recording));
  } else {
    EXPECT_TRUE(engine.StartRecording(recording));
  }
  auto& backend = dynamic_cast<EmbeddedBackend&>(services.Resolve<IBackendClient>());
  const auto waitForBackend = [&] { backend.WaitUntilIdle(); };
  auto& playerData = services.Resolve<IPlayerDataService>();

  services.Resolve<IAuthenticationService>().Authenticate({});
  EXPECT_TRUE(testsupport::RunFramesUntil(
      host.Loop(), [&] { return playerData.PlayerData() != nullptr; }, 30, waitForBackend));
  testsupport::RunFrames(host.Loop(), 30 - static_cast<int>(host.Loop().FrameCount()), waitForBackend);
  if (!replay) engine.PushInput(engine::InputEvent::ClockJumped(ClockJump));
  testsupport::RunFrames(host.Loop(), 1, waitForBackend);

  SessionTrace trace;
  if (!playerData.PlayerData()) return trace;
  BuildTerminal(services, directory.Path());
  playerData.SetNextTerminalTimer(false);
  trace.terminalTimer = playerData.PlayerData()->TerminalTimer;
  auto& inventory = services.Resolve<IInventoryService>();
  for (int i = 0; i < Drops; ++i) {
    if (i > 0 && !replay) engine.PushInput(engine::InputEvent::ClockJumped(TerminalWait));
    testsupport::RunFrames(host.Loop(), 1, waitForBackend);
    inventory.GrantRandomItem([&](const CatalogItem& item) { trace.drops.push_back(item.ItemId); });
    testsupport::RunFrames(host.Loop(), 2, waitForBackend);
  }
  trace.clockAtEnd = engine.Clock().NowTicks();
  return trace;
}

}  // namespace

TEST(SessionReplay, ARecordedSessionWithDropsAndTimersReplaysExactly) {
  testsupport::TempDirectory files;
  const auto recording = files.Path() / "session.jsonl";
  GameOptions live;
  live.randomSeed = 987'654'321u;
  live.utcStart = engine::SystemUtcClock().NowTicks() - 17 * engine::TicksPerDay;
  const SessionTrace recorded = RunSession(live, recording, false);
  ASSERT_EQ(recorded.drops.size(), static_cast<size_t>(Drops));
  EXPECT_GE(recorded.clockAtEnd, live.utcStart + ClockJump);

  engine::InputReplay replay;
  ASSERT_TRUE(replay.Load(recording));
  ASSERT_TRUE(replay.Session());
  EXPECT_EQ(*replay.Session(), (engine::SessionStart{live.randomSeed, live.utcStart}));

  // Built from the recording's start, as offboard --replay builds the game.
  GameOptions replayed;
  replayed.randomSeed = replay.Session()->seed;
  replayed.utcStart = replay.Session()->utcStart;
  EXPECT_EQ(RunSession(replayed, recording, true), recorded);

  // Without the recorded start the same input gives another session, and
  // the engine says why.
  engine::CapturingLogSink logs;
  const SessionTrace unseeded = RunSession(GameOptions{}, recording, true);
  EXPECT_NE(unseeded, recorded);
  EXPECT_NE(unseeded.terminalTimer, recorded.terminalTimer);
  size_t warnings = 0;
  for (const auto& message : logs.Messages(engine::LogLevel::Warning)) {
    if (message.find("will not repeat the session's draws and times") != std::string::npos) ++warnings;
  }
  EXPECT_EQ(warnings, 1u);
}
