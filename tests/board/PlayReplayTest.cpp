// offboard-sim play driven from outside: a recorded drag on the real board,
// replayed headless, grades the run exactly as `offboard-sim run` grades the
// same swap; replaying and re-recording changes nothing.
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
// passengers, then Space.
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

// Sessions written here event by event: a drag taken back with U, and a tap
// on the rear door button (centred 180 canvas units above the bottom edge:
// screen (270, 90) on the 540 x 960 headless screen).
TEST(PlayReplay, UndoAndTheDoorButtonsWorkAsInTheGame) {
  testsupport::TempDirectory dir;
  std::string drag = ReadFile(Recording("Level3DragToAisle.jsonl"));
  const auto space = drag.find("{\"frame\":50,\"key\":\"space\"");
  ASSERT_NE(space, std::string::npos);
  drag.insert(space, "{\"frame\":45,\"type\":\"key\",\"key\":\"u\"}\n");
  const auto undone = dir.Path() / "undone.jsonl";
  std::ofstream(undone) << drag;
  EXPECT_EQ(RunTool({"play", Level(3), "--headless", "--replay", undone.string()}).out, RunTool({"run", Level(3)}).out);

  const auto door = dir.Path() / "door.jsonl";
  std::ofstream(door) << "{\"frame\":20,\"type\":\"down\",\"finger\":0,\"x\":270.0,\"y\":90.0}\n"
                         "{\"frame\":21,\"type\":\"up\",\"finger\":0,\"x\":270.0,\"y\":90.0}\n"
                         "{\"frame\":30,\"type\":\"key\",\"key\":\"space\"}\n";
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
  std::ofstream(startOnly) << "{\"frame\":20,\"type\":\"key\",\"key\":\"return\"}\n";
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
  EXPECT_EQ(RunTool({"play", Level(3), "--headless", "--replay", nothing.string()}).exitCode, 1);
  EXPECT_EQ(RunTool({"play", dir.Path().string() + "/missing.txt", "--headless"}).exitCode, 1);
  EXPECT_EQ(RunTool({"play"}).exitCode, 2);
  EXPECT_EQ(RunTool({"play", Level(3), "--at-frame", "5"}).exitCode, 2);
  EXPECT_EQ(RunTool({"play", Level(3), "--frames", "many"}).exitCode, 2);
}

TEST(PlayReplay, HeadlessScreenshotOfTheBoard) {
  testsupport::TempDirectory dir;
  const auto shot = dir.Path() / "board.png";
  const ToolResult play =
      RunTool({"play", Level(3), "--headless", "--frames", "6", "--screenshot", shot.string(), "--at-frame", "5"});
  EXPECT_EQ(play.exitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 10000u) << "a drawn board, not an empty frame";
}

}  // namespace
