// offboard-sim play driven from outside: a recorded drag on the real board
// of the game's swap state, replayed headless, grades the run exactly as
// `offboard-sim run` grades the same swap; replaying and re-recording
// changes nothing.
//
// The recordings were made on the swap screen (`--automate` with `--record`):
// the swap state is entered at frame 14 and its level-start banner takes the
// presses until frame 82, so the drags come after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestGame.h"
#include "support/ToolRunner.h"

namespace {

using testsupport::RunTool;
using testsupport::ToolResult;

std::string Level(int number) {
  return std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/Level_" + std::to_string(number) + ".txt";
}

std::string Recording(const std::string& name) {
  return std::string(OFFBOARD_SOURCE_DIR) + "/tests/board/data/" + name;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct RecordedSession {
  const char* recording;
  int level;
  std::vector<std::string> swaps;  // the same drags as `run` arguments
};

// Level 3: the passenger on (1, 4) dragged onto the free aisle cell (3, 3),
// then Space. Level 7 (split aisle, two doors): two passengers dropped on
// passengers, then Space. Both sessions' drags begin at frame 96.
const RecordedSession kSessions[] = {
    {"Level3DragToAisle.jsonl", 3, {"1,4:3,3"}},
    {"Level7TwoExchanges.jsonl", 7, {"0,6:2,3", "0,8:1,1"}},
};

TEST(PlayReplay, RecordedDragsGradeLikeRunWithTheSameSwaps) {
  for (const RecordedSession& session : kSessions) {
    std::vector<std::string> runArgs{"run", Level(session.level)};
    for (const std::string& swap : session.swaps) {
      runArgs.push_back("--swap");
      runArgs.push_back(swap);
    }
    const ToolResult run = RunTool(runArgs);
    ASSERT_EQ(run.exitCode, 0) << session.recording;
    ASSERT_NE(run.out.find("\"result\":\"GOOD\""), std::string::npos) << run.out;

    const ToolResult play =
        RunTool({"play", Level(session.level), "--headless", "--replay", Recording(session.recording)});
    EXPECT_EQ(play.exitCode, 0) << session.recording;
    EXPECT_EQ(play.out, run.out) << session.recording;
  }
}

// Sessions written here event by event: a drag taken back with U before
// Space, and a tap on the swap screen's rear door button (its centre on the
// 540 x 960 headless screen: 220 x 56 pixels from (160, 239)) once the
// banner is gone.
TEST(PlayReplay, UndoAndTheDoorButtonsWorkAsInTheGame) {
  testsupport::TempDirectory dir;
  std::string drag = ReadFile(Recording("Level3DragToAisle.jsonl"));
  const auto space = drag.find("{\"frame\":119,\"key\":\"space\"");
  ASSERT_NE(space, std::string::npos) << drag;
  drag.insert(space, "{\"frame\":114,\"type\":\"key\",\"key\":\"u\"}\n");
  const auto undone = dir.Path() / "undone.jsonl";
  std::ofstream(undone) << drag;
  EXPECT_EQ(RunTool({"play", Level(3), "--headless", "--replay", undone.string()}).out, RunTool({"run", Level(3)}).out);

  const auto door = dir.Path() / "door.jsonl";
  std::ofstream(door) << "{\"frame\":100,\"type\":\"down\",\"finger\":0,\"x\":270.0,\"y\":267.0}\n"
                         "{\"frame\":101,\"type\":\"up\",\"finger\":0,\"x\":270.0,\"y\":267.0}\n"
                         "{\"frame\":110,\"type\":\"key\",\"key\":\"space\"}\n";
  const ToolResult run = RunTool({"run", Level(7), "--close", "down"});
  const ToolResult play = RunTool({"play", Level(7), "--headless", "--replay", door.string()});
  EXPECT_EQ(play.out, run.out);
  EXPECT_NE(play.out.find("\"usedSwaps\":1"), std::string::npos) << "the closed door cost a swap: " << play.out;
}

TEST(PlayReplay, ReplayingReproducesTheSessionAndItsRecording) {
  testsupport::TempDirectory dir;
  const auto again = dir.Path() / "again.jsonl";
  const ToolResult first = RunTool(
      {"play", Level(3), "--headless", "--replay", Recording("Level3DragToAisle.jsonl"), "--record", again.string()});
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_EQ(ReadFile(again), ReadFile(Recording("Level3DragToAisle.jsonl")));
  const ToolResult second = RunTool({"play", Level(3), "--headless", "--replay", again.string()});
  EXPECT_EQ(second.out, first.out);
}

TEST(PlayReplay, WithoutTheDragTheLevelIsLost) {
  testsupport::TempDirectory dir;
  const auto startOnly = dir.Path() / "start.jsonl";
  std::ofstream(startOnly) << "{\"frame\":90,\"type\":\"key\",\"key\":\"return\"}\n";
  const ToolResult run = RunTool({"run", Level(3)});
  const ToolResult play = RunTool({"play", Level(3), "--headless", "--replay", startOnly.string()});
  EXPECT_EQ(play.exitCode, 0);
  EXPECT_EQ(play.out, run.out);
  EXPECT_NE(play.out.find("\"result\":\"FAILED\""), std::string::npos) << play.out;
}

TEST(PlayReplay, HeadlessSessionsThatNeverStartAndUsageErrorsFail) {
  testsupport::TempDirectory dir;
  const auto nothing = dir.Path() / "nothing.jsonl";
  std::ofstream(nothing) << "";
  const ToolResult never = RunTool({"play", Level(3), "--headless", "--replay", nothing.string()}, true);
  EXPECT_EQ(never.exitCode, 1);
  EXPECT_NE(never.out.find("the simulation was never started"), std::string::npos) << never.out;
  EXPECT_EQ(RunTool({"play", dir.Path().string() + "/missing.txt", "--headless"}).exitCode, 1);
  EXPECT_EQ(RunTool({"play"}).exitCode, 2);
  EXPECT_EQ(RunTool({"play", Level(3), "--at-frame", "5"}).exitCode, 2);
  EXPECT_EQ(RunTool({"play", Level(3), "--frames", "many"}).exitCode, 2);
  EXPECT_EQ(RunTool({"play", Level(3), "--level-number", "0"}).exitCode, 2);
  EXPECT_EQ(RunTool({"play", Level(3), "--data"}).exitCode, 2);
}

// A session's input recorded by a script and replayed: the replay feeds the
// same events at the same frames (recording it again gives the same file,
// the session line included), and reaches the frame the script ended on.
TEST(PlayReplay, AScriptedSessionReplaysItsRecordingExactly) {
  testsupport::TempDirectory dir;
  const auto script = dir.Path() / "script.txt";
  std::ofstream(script) << "wait-state CoreGameSwapState\nclock +3600\nkey u\nswipe left\nframes 10\n";
  const auto recording = dir.Path() / "session.jsonl";
  const ToolResult scripted =
      RunTool({"play", Level(3), "--headless", "--automate", script.string(), "--record", recording.string()}, true);
  ASSERT_EQ(scripted.exitCode, 0) << scripted.out;
  const std::string recorded = ReadFile(recording);
  EXPECT_EQ(recorded.rfind("{\"session\":{\"seed\":20240601,\"utcStart\":", 0), 0u) << recorded;
  EXPECT_NE(recorded.find("\"type\":\"clock\""), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\"key\":\"u\""), std::string::npos) << recorded;

  const auto again = dir.Path() / "again.jsonl";
  const ToolResult replayed = RunTool(
      {"play", Level(3), "--headless", "--replay", recording.string(), "--record", again.string(), "--frames", "80"},
      true);
  EXPECT_EQ(replayed.exitCode, 0) << replayed.out;
  EXPECT_EQ(ReadFile(again), recorded);
}

// The game keeps its data in a temporary directory of its own, gone when the
// session ends; --data keeps it, backend and device files included.
TEST(PlayReplay, TheDataDirectoryIsTemporaryUnlessGiven) {
  testsupport::TempDirectory temp;
  const ToolResult run =
      testsupport::RunBuilt("src/app/offboard-sim/offboard-sim", {"play", Level(3), "--headless", "--frames", "30"},
                            true, "TMPDIR=" + testsupport::ShellQuote(temp.Path().string()) + " ");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path())) << "the session's directory is left behind";
  // It is made there: where none can be made, the session does not start.
  const auto nowhere = temp.Path() / "nowhere";
  const ToolResult homeless =
      testsupport::RunBuilt("src/app/offboard-sim/offboard-sim", {"play", Level(3), "--headless", "--frames", "30"},
                            true, "TMPDIR=" + testsupport::ShellQuote(nowhere.string()) + " ");
  EXPECT_EQ(homeless.exitCode, 1);
  EXPECT_NE(homeless.out.find("for the game's data"), std::string::npos) << homeless.out;

  const auto kept = temp.Path() / "data";
  const ToolResult keeping = RunTool({"play", Level(3), "--headless", "--frames", "30", "--data", kept.string()}, true);
  EXPECT_EQ(keeping.exitCode, 0) << keeping.out;
  EXPECT_TRUE(std::filesystem::exists(kept / "backend.sqlite"));
  EXPECT_TRUE(std::filesystem::exists(kept / "device-id"));

  const auto blocked = temp.Path() / "file";
  std::ofstream(blocked) << "x";
  const ToolResult refused =
      RunTool({"play", Level(3), "--headless", "--frames", "3", "--data", blocked.string()}, true);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.out.find("cannot use the data directory " + blocked.string() + ": Not a directory"),
            std::string::npos)
      << refused.out;
}

// Frame 100: the swap state's board and screen, the banner gone.
TEST(PlayReplay, HeadlessScreenshotOfTheBoard) {
  testsupport::TempDirectory dir;
  const auto shot = dir.Path() / "board.png";
  const ToolResult play =
      RunTool({"play", Level(3), "--headless", "--frames", "101", "--screenshot", shot.string(), "--at-frame", "100"});
  EXPECT_EQ(play.exitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 10000u) << "a drawn board, not an empty frame";
}

}  // namespace
