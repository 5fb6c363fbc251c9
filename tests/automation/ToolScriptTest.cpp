// The built offboard and offboard-sim play run with --automate as a CI job
// or a designer runs them: exit codes, the step lines on stdout, the board
// steps on content levels, and the whole-flow scripts of scripts/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TestGame.h"
#include "support/ToolRunner.h"

namespace {

using testsupport::RunTool;
using testsupport::ShellQuote;
using testsupport::ToolResult;

// The binary is named by its path in the build tree. The last argument is true here, as it is for
// the `play` run below whose parser message is looked up in `out`.
ToolResult RunOffboard(const std::vector<std::string>& args) {
  // RunOffboard differs from RunTool in its target: the game's own executable rather than the
  // command-line tool with its `run` and `play` commands.
  return testsupport::RunBuilt("src/app/offboard", args, true);
}

std::string Level(int number) {
  return std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/Level_" + std::to_string(number) + ".txt";
}

// The step lines of a run's stdout (other lines are the tool's own).
std::vector<nlohmann::json> StepLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    // The prefix match needs "line" to be the first key of the object. A line that has the prefix
    // but is not valid JSON makes parse throw, which gtest reports as a failure of the calling
    // test.
    if (line.rfind("{\"line\":", 0) == 0) lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

// Returns the first result line as raw text, so comparing two runs compares each field of the
// result at once, without naming any.
std::string ResultLine(const std::string& out) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("{\"result\":", 0) == 0) return line;
  }
  return "";
}

// gtest builds a new fixture for each test, so each test has its own directory for scripts,
// recordings and player data.
class AutomateTool : public ::testing::Test {
 protected:
  testsupport::TempDirectory dir;

  // The temporary stream closes at the end of its statement, so the text is on disk before the
  // path is handed to a tool. A second call with the same name overwrites the first script. The
  // default name shows up in the expected parser messages, such as "script.txt:3".
  std::string Script(const std::string& text, const std::string& name = "script.txt") {
    const auto file = dir.Path() / name;
    std::ofstream(file) << text;
    return file.string();
  }

  // Plays a content level headless under a script; `more` is appended last, for options such as
  // --record.
  ToolResult Play(int level, const std::string& script, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"play", Level(level), "--headless", "--automate", Script(script)};
    args.insert(args.end(), more.begin(), more.end());
    return RunTool(args, false);
  }
};

TEST_F(AutomateTool, OffboardExitsZeroOneOrTwoForAScriptThatHoldsFailsOrCannotBeRead) {
  struct Case {
    std::string script;
    std::vector<std::string> more;
    int exitCode;
    std::string says;
  };
  const Case cases[] = {
      {"# boot\nwait-state BootState\nexpect-state BootState\n",
       {},
       0,
       "{\"line\":2,\"step\":\"wait-state BootState\",\"ok\":true,\"frames\":"},
      {"wait-state BootState\n\nwait-state MapSelectionState 10\nframes 1\n",
       {},
       1,
       "offboard: line 3: wait-state MapSelectionState 10: the state is HubState, not MapSelectionState, after 10 frames"},
      {"frames 2\n# next\nfly away\n", {}, 2, "script.txt:3: unknown step 'fly'"},
      {"frames 100\n", {"--frames", "5"}, 1, "line 1: frames 100: the run ended before the script did"},
      {"frames 2\n", {"--replay", "x.jsonl"}, 2, "--automate and --replay cannot be combined"},
  };
  for (const Case& c : cases) {
    // The cases share one data directory inside the temporary one, so what one run stores is there
    // for the next.
    std::vector<std::string> args{"--headless", "--data-dir", (dir.Path() / "data").string(), "--automate",
                                  Script(c.script)};
    args.insert(args.end(), c.more.begin(), c.more.end());
    const ToolResult run = RunOffboard(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.script << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.script << run.out;
  }
  const ToolResult missing = RunOffboard({"--headless", "--automate", (dir.Path() / "none.txt").string()});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.out.find("none.txt: cannot read"), std::string::npos) << missing.out;
}

TEST_F(AutomateTool, OffboardRunsInTheWindowToo) {
  // GTEST_SKIP returns from the test body, so nothing below it runs without a display.
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; the test script runs this under Xvfb";
  const ToolResult run = RunOffboard(
      {"--data-dir", (dir.Path() / "data").string(), "--automate", Script("wait-state BootState\nframes 3\n")});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  // One line for each of the two steps shows that the script also ran to its end without
  // --headless.
  EXPECT_EQ(StepLines(run.out).size(), 2u) << run.out;
}

// The swap state is entered, then its level-start banner takes the presses
// for 2.25 s: the board steps come after it.
constexpr const char* SwapPhase = "wait-state CoreGameSwapState 600\nframes 80\n";
// The label that shows how many swaps remain; the tests read it before and after an action to see
// whether that action cost one.
constexpr const char* SwapsLeft = "SwapModeUI/TopBar/Swaps/Value";

// Level 3's winning drag from solutions.json, as `run --swap` plays it.
TEST_F(AutomateTool, DragCellSwapsOnTheBoardAndGradesLikeRun) {
  const ToolResult run = RunTool({"run", Level(3), "--swap", "1,4:3,3"});
  // The label must read 0 after the drag: level 3 starts with one swap, as the tap test below
  // checks.
  const ToolResult play = Play(3, std::string(SwapPhase) + "drag-cell 1,4 3,3\nexpect-label " + SwapsLeft +
                                      " 0\nkey space\nwait-state CoreGameEvaluationState 900\n");
  EXPECT_EQ(play.exitCode, 0) << play.out;
  EXPECT_EQ(ResultLine(play.out), ResultLine(run.out));
  EXPECT_NE(ResultLine(play.out).find("\"result\":\"GOOD\""), std::string::npos) << play.out;
  const auto steps = StepLines(play.out);
  // SwapPhase contributes two steps and the text after it four, so steps[2] is the drag itself.
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[2]["frames"], 13) << "down, ten moves, a frame held, up, and the frame that handles it";
}

TEST_F(AutomateTool, TapCellPicksUpAndPutsBackWithoutASwapAndMissingCellsFail) {
  // The label is read on both sides of the tap, with two frames between, so a swap spent by the
  // tap would show as 0 instead of 1.
  const ToolResult tapped =
      Play(3, std::string(SwapPhase) + "expect-label " + SwapsLeft + " 1\ntap-cell 1,4\nframes 2\nexpect-label " +
                  SwapsLeft + " 1\nkey space\nwait-state CoreGameEvaluationState 900\n");
  EXPECT_EQ(tapped.exitCode, 0) << tapped.out;
  EXPECT_EQ(ResultLine(tapped.out), ResultLine(RunTool({"run", Level(3)}).out)) << "the tap moved nobody";

  const ToolResult outside = Play(3, std::string(SwapPhase) + "tap-cell 40,2\n");
  // A cell outside the board gives 1 and not 2: the script parses, and the cell is looked up when
  // the step runs.
  EXPECT_EQ(outside.exitCode, 1);
  const auto steps = StepLines(outside.out);
  // The failing step prints a line too, so it is the third after the two of SwapPhase, and it
  // carries the error text.
  ASSERT_EQ(steps.size(), 3u) << outside.out;
  EXPECT_EQ(steps[2]["error"], "the board has no cell 40,2");
  // Before the swap phase there is no board to aim at.
  EXPECT_EQ(Play(3, "tap-cell 1,4\n").exitCode, 1);
}

TEST_F(AutomateTool, PressedDoorButtonFiresItsSignalAndCostsASwapLikeRunClose) {
  const ToolResult run = RunTool({"run", Level(7), "--close", "down"});
  // The text= part picks the button by its caption. After the press the caption must change to
  // "Open rear door", which shows that the door's new state has reached the screen.
  const ToolResult play =
      Play(7, std::string(SwapPhase) +
                  "press DoorControlButton.Press text=Close rear door\n"
                  "wait-signal CoreGameSignals.ToggleDoor\nwait-text Open rear door\nexpect-label " +
                  SwapsLeft + " 2\nkey space\nwait-state CoreGameEvaluationState 1200\n");
  EXPECT_EQ(play.exitCode, 0) << play.out;
  EXPECT_EQ(ResultLine(play.out), ResultLine(run.out));
  // Once the run is over the door buttons are gone.
  const ToolResult after = Play(7, std::string(SwapPhase) +
                                       "key space\nwait-state CoreGameEvaluationState 1200\nframes 1\n"
                                       "press DoorControlButton.Press\n");
  EXPECT_EQ(after.exitCode, 1);
  // A failed step ends the script, so its line is the last one printed.
  EXPECT_EQ(StepLines(after.out).back()["error"], "no visible, usable control is bound to DoorControlButton.Press");
}

TEST_F(AutomateTool, AnAutomatedSessionRecordsAndReplaysToTheSameRun) {
  const auto recording = (dir.Path() / "session.jsonl").string();
  // The clock step moves time on during the session, so the replay can match the recorded run with
  // that jump included.
  const ToolResult automated = Play(
      3, std::string(SwapPhase) + "drag-cell 1,4 3,3\nclock +120\nkey space\nwait-state CoreGameEvaluationState 900\n",
      {"--record", recording});
  ASSERT_EQ(automated.exitCode, 0) << automated.out;
  // The replay gets the recording and no script, so whatever it does comes from the recorded
  // input.
  const ToolResult replayed = RunTool({"play", Level(3), "--headless", "--replay", recording});
  EXPECT_EQ(replayed.exitCode, 0);
  EXPECT_EQ(ResultLine(replayed.out), ResultLine(automated.out));
  std::ifstream in(recording);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\"type\":\"clock\""), std::string::npos) << "the clock step is recorded input";
}

// The session enters the level's swap state through the game's own state machine.
TEST_F(AutomateTool, PlayExitCodesAndTheGamesStates) {
  // `play` starts in EmptyState, unlike the full game, whose scripts above wait for BootState.
  const ToolResult entered =
      Play(3, "expect-state EmptyState\nwait-state CoreGameSwapState\nexpect-state CoreGameSwapState\n");
  EXPECT_EQ(entered.exitCode, 0) << entered.out;
  const ToolResult wrong = Play(3, "wait-state CoreGameSwapState\nexpect-state HubState\n");
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_EQ(StepLines(wrong.out).back()["error"], "the state is CoreGameSwapState, not HubState");
  const ToolResult malformed =
      RunTool({"play", Level(3), "--headless", "--automate", Script("frames 1\nkey f9\n")}, true);
  EXPECT_EQ(malformed.exitCode, 2);
  EXPECT_NE(malformed.out.find("script.txt:2: no key 'f9'"), std::string::npos) << malformed.out;
  // `play` refuses the two options together, just as offboard does.
  EXPECT_EQ(RunTool({"play", Level(3), "--automate", Script("frames 1\n"), "--replay", "x.jsonl"}).exitCode, 2);
}

// Every script under scripts/ names its level in a `# level: FILE` line and
// plays it to its grade (its first run's); each must hold from its first
// step to its last.
TEST(AutomationScripts, PlayTheirLevelsToTheGrade) {
  const std::filesystem::path folder = std::string(OFFBOARD_SOURCE_DIR) + "/tests/automation/scripts";
  int scripts = 0;
  // Each entry of the folder is taken as a script, so a stray file without a level line fails the
  // test. The iteration order is unspecified, so no script may rely on another having run first.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path());
    std::string level;
    int steps = 0;
    for (std::string line; std::getline(in, line);) {
      // "# level: " is nine characters long, so substr(9) leaves the bare file name.
      if (line.rfind("# level: ", 0) == 0) level = line.substr(9);
      // Counts the lines that are neither empty nor comments, which must agree with what the
      // parser takes as steps.
      if (!line.empty() && line[0] != '#') ++steps;
    }
    ASSERT_FALSE(level.empty()) << entry.path() << " names no level";
    const ToolResult play = RunTool({"play", std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/" + level, "--headless",
                                     "--automate", entry.path().string()},
                                    true);
    EXPECT_EQ(play.exitCode, 0) << entry.path() << "\n" << play.out;
    const auto lines = StepLines(play.out);
    // Fewer step lines than steps means that the run stopped before the script's end.
    EXPECT_EQ(static_cast<int>(lines.size()), steps) << entry.path();
    for (const auto& line : lines) EXPECT_EQ(line["ok"], true) << entry.path() << ": " << line;
    EXPECT_NE(ResultLine(play.out).find("\"result\":\"GOOD\""), std::string::npos) << entry.path() << play.out;
    ++scripts;
  }
  // Keeps the test from passing on an empty or nearly empty folder.
  EXPECT_GE(scripts, 5);
}

}  // namespace
