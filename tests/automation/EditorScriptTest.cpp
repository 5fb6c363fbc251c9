// offboard-sim edit driven by scripts, as a designer's CI job drives it: a
// level built from --new, test-played and saved, which check and run then
// accept; undo and redo of tool, cell and counter edits; the refusals, among
// them a save the check rejects, which leaves the old file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TestGame.h"
#include "support/ToolRunner.h"

namespace {

using testsupport::RunTool;
using testsupport::ToolResult;

// A file that cannot be opened reads as an empty string. Parsing that as JSON throws, so a save
// that never happened still fails the test.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The tool prints step records among other JSON lines, such as results and solver answers. The
// records are picked by their first characters, so "line" has to stay the first key written.
std::vector<nlohmann::json> StepLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("{\"line\":", 0) == 0) lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

// Only the first match is returned. With no match the result is empty, which then fails the
// comparison or search made by the caller.
std::string LineStarting(const std::string& out, const std::string& start) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return "";
}

// Each test gets a fresh fixture and so its own temporary directory, which holds its levels and
// scripts.
class EditorScripts : public ::testing::Test {
 protected:
  testsupport::TempDirectory dir;

  // A second call with the same name replaces the first script, so scripts that must exist
  // together need different names. The temporary stream closes at the end of its statement, so the
  // text is on disk before the tool starts.
  std::string Script(const std::string& text, const std::string& name = "script.txt") {
    const auto file = dir.Path() / name;
    std::ofstream(file) << text;
    return file.string();
  }
  // copy_file throws when the target exists, so a test can call this only once.
  std::filesystem::path Level1Copy() {
    const auto file = dir.Path() / "cabin.txt";
    std::filesystem::copy_file(std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/Level_1.txt", file);
    return file;
  }
  // The subcommand goes in front and the script options go last, giving: edit, the caller's
  // arguments, --headless, --automate, script path.
  ToolResult Edit(std::vector<std::string> args, const std::string& script) {
    args.insert(args.end(), {"--headless", "--automate", Script(script)});
    args.insert(args.begin(), "edit");
    return RunTool(args, true);
  }
};

// Scripts begin with this wait because the editor steps need the editor to be up. It is a step of
// its own, so it takes the first place in the step records.
constexpr const char* Editing = "wait-state EditorState 600\n";

TEST_F(EditorScripts, ANewCabinBuiltTestPlayedAndSavedPassesCheckAndRunsAsPlayed) {
  const auto level = dir.Path() / "built.txt";
  const ToolResult edit =
      RunTool({"edit", "--new", "5", "4", "--out", level.string(), "--headless", "--automate",
               std::string(OFFBOARD_SOURCE_DIR) + "/tests/automation/editor-scripts/BuildTestPlaySave.txt"},
              true);
  ASSERT_EQ(edit.exitCode, 0) << edit.out;
  for (const auto& step : StepLines(edit.out)) EXPECT_EQ(step["ok"], true) << step;
  // Both test plays, each graded as a run of its own.
  std::vector<std::string> played;
  // Result lines are kept whole, so the later comparison covers everything reported about a play
  // and not just its grade.
  std::istringstream lines(edit.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("{\"result\":", 0) == 0) played.push_back(line);
  }
  ASSERT_EQ(played.size(), 2u) << edit.out;
  EXPECT_NE(played[0].find("\"result\":\"GOOD\""), std::string::npos) << edit.out;

  const ToolResult check = RunTool({"check", level.string()});
  EXPECT_EQ(check.exitCode, 0) << check.out;
  // The whole output is compared, so an extra warning would fail here. The level is named by its
  // file name without the directory.
  EXPECT_EQ(check.out, "built.txt: ok\n");
  const ToolResult run = RunTool({"run", level.string()});
  EXPECT_EQ(run.exitCode, 0);
  // Both test plays are compared with the one result line of the run, so they also have to equal
  // each other. That carries the GOOD checked on the first over to the second.
  for (const std::string& test : played) {
    EXPECT_EQ(LineStarting(run.out, "{\"result\":"), test) << "the saved level runs as it was test-played";
  }

  // The saved file is read directly as well, since a level could pass the check and still hold
  // other sizes, counters or entities than the script set.
  const auto saved = nlohmann::json::parse(Read(level));
  EXPECT_EQ(saved["Size"], nlohmann::json({{"x", 5}, {"y", 4}}));
  EXPECT_EQ(saved["Required"], 1);
  EXPECT_EQ(saved["Turns"], 12);
  ASSERT_EQ(saved["PredefinedEntities"].size(), 2u);
  EXPECT_EQ(saved["PredefinedEntities"][0]["AssetId"], "GameElements/FastPassenger1");
  EXPECT_EQ(saved["PredefinedEntities"][0]["Values"]["IsKeyCharacter"], true);
  EXPECT_EQ(saved["PredefinedEntities"][1]["AssetId"], "GameElements/SlowPassenger2");
  EXPECT_EQ(saved["PredefinedEntities"][1]["Values"]["IsKeyCharacter"], false);
}

TEST_F(EditorScripts, UndoAndRedoStepThroughToolCellAndCounterEdits) {
  const auto before = dir.Path() / "before.txt";
  const auto after = dir.Path() / "after.txt";
  // The script makes three edits: the counter, a passenger and a wall. Two undos leave only the
  // counter for the first save, two redos bring both pieces back for the second, and the fourth of
  // the last undos has nothing left. Choosing a tool is no edit, and saving must not clear the
  // history. --out is given because --new requires it.
  const ToolResult edit = Edit({"--new", "5", "4", "--out", (dir.Path() / "unused.txt").string()},
                               std::string(Editing) +
                                   "editor-set TotalSwaps 3\n"
                                   "editor-tool FastPassenger2\neditor-cell 1,0\n"
                                   "editor-tool Wall\neditor-cell 3,0\n"
                                   "editor-undo\neditor-undo\n"
                                   "expect-label EditorUI/Panel/NumberTotalSwaps/Value 3\n"
                                   "editor-save " +
                                   before.string() +
                                   "\neditor-redo\neditor-redo\n"
                                   "editor-save " +
                                   after.string() + "\neditor-undo\neditor-undo\neditor-undo\neditor-undo\n");
  // Exit code 1 is the expected outcome, because the script deliberately ends on an undo that must
  // be refused.
  EXPECT_EQ(edit.exitCode, 1) << edit.out;
  const auto steps = StepLines(edit.out);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back()["step"], "editor-undo");
  EXPECT_EQ(steps.back()["error"], "Nothing to undo") << "three edits, four undos";

  const auto undone = nlohmann::json::parse(Read(before));
  EXPECT_EQ(undone["TotalSwaps"], 3);
  EXPECT_TRUE(undone["PredefinedEntities"].empty());
  EXPECT_TRUE(undone["WallFields"].empty());
  const auto redone = nlohmann::json::parse(Read(after));
  EXPECT_EQ(redone["TotalSwaps"], 3);
  ASSERT_EQ(redone["PredefinedEntities"].size(), 1u);
  EXPECT_EQ(redone["PredefinedEntities"][0]["GridPosition"], nlohmann::json({{"x", 1}, {"y", 0}}));
  // The wall was redone last, so finding it here shows that both redo steps took effect and in the
  // right places.
  EXPECT_EQ(redone["WallFields"], nlohmann::json::parse(R"([{"x": 3, "y": 0}])"));
}

// The panel's buttons, pressed as a finger presses them, do what the steps do.
TEST_F(EditorScripts, ThePanelsButtonsSelectStepUndoAndSave) {
  const auto level = dir.Path() / "pressed.txt";
  // The trailing 1 selects the second Increase button, counted from 0, which raises Turns. Two
  // presses bring it to 22 and one undo takes back a single press, leaving 21. The waits allow the
  // label to catch up before the script goes on.
  const ToolResult edit = Edit({"--new", "5", "4", "--out", level.string()},
                               std::string(Editing) +
                                   "press EditorPanel.SelectTool text=Wall\nexpect-text Wall: tap a cell\n"
                                   "editor-cell 0,0\n"
                                   "press EditorPanel.Increase 1\npress EditorPanel.Increase 1\n"
                                   "wait-label EditorUI/Panel/NumberTurns/Value 22\n"
                                   "press EditorPanel.Undo\nwait-label EditorUI/Panel/NumberTurns/Value 21\n"
                                   "press EditorPanel.Save\nwait-text Saved pressed.txt\n");
  ASSERT_EQ(edit.exitCode, 0) << edit.out;
  const auto saved = nlohmann::json::parse(Read(level));
  EXPECT_EQ(saved["Turns"], 21);
  // The wall was placed before the counter presses, so the single undo must leave it alone.
  EXPECT_EQ(saved["WallFields"], nlohmann::json::parse(R"([{"x": 0, "y": 0}])"));
}

// Level 1's one exit is (3, 4): walled up, nothing can ever leave.
TEST_F(EditorScripts, RefusedActionsFailTheirStepWithTheReasonAndASaveTheCheckRejectsWritesNothing) {
  struct Case {
    std::string script;
    std::string error;
  };
  // Every script stops at its last step, so the expected error belongs to that step. In the first
  // two the wall itself is accepted, and only the save or test play that follows is refused.
  const Case cases[] = {
      {"editor-tool Wall\neditor-cell 3,4\neditor-save\n",
       "Not saved, the check refuses it: AvailableExits is empty, so the run can never end"},
      {"editor-tool Wall\neditor-cell 3,4\neditor-test-play\n",
       "Cannot test-play: AvailableExits is empty, so the run can never end"},
      {"editor-tool Rocket\n", "No tool 'Rocket'"},
      {"editor-tool SplitAisle\neditor-cell 0,1\n", "Split aisle does not take the cell (0, 1)"},
      {"editor-cell 9,9\n", "the board has no cell 9,9"},
      {"editor-set Speed 3\n", "no field 'Speed' (TotalSwaps, Turns, Required)"},
      {"editor-resume\n", "Not test-playing"},
  };
  // One copy serves all the cases. It is compared with its original text after each of them, so a
  // case that changed the file is caught at once and named.
  const auto level = Level1Copy();
  const std::string original = Read(level);
  for (const Case& c : cases) {
    const ToolResult edit = Edit({level.string()}, std::string(Editing) + c.script);
    EXPECT_EQ(edit.exitCode, 1) << c.script << edit.out;
    const auto steps = StepLines(edit.out);
    ASSERT_FALSE(steps.empty()) << edit.out;
    EXPECT_EQ(steps.back()["error"], c.error) << c.script;
    EXPECT_EQ(Read(level), original) << c.script;
  }
  // Nothing half written is left beside it either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator{}), 2)
      << "the level and the script";
}

// In the window the frames go on while the solver works; its answer comes on a later frame.
TEST_F(EditorScripts, TheWindowKeepsDrawingWhileTheSolverWorks) {
  // This run leaves out --headless and so needs a display. Without one it is skipped and not
  // counted as a failure.
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; the test script runs this under Xvfb";
  const ToolResult edit = RunTool({"edit", std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/Level_3.txt", "--out",
                                   (dir.Path() / "l3.txt").string(), "--automate",
                                   Script(std::string(Editing) + "editor-solve\nexpect-text Solver: \n")},
                                  true);
  EXPECT_EQ(edit.exitCode, 0) << edit.out;
  const auto steps = StepLines(edit.out);
  // The three records are the wait for the editor, editor-solve and expect-text, so index 1 below
  // is the solve step.
  ASSERT_EQ(steps.size(), 3u) << edit.out;
  EXPECT_GE(steps[1]["frames"].get<int>(), 1) << "the answer is handed over at a frame";
  EXPECT_NE(LineStarting(edit.out, "{\"solver\":").find("\"best\":{\"swaps\":[\""), std::string::npos) << edit.out;
  // The script has no save step, so the --out path has to stay unused.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "l3.txt")) << "nothing saved unasked";
}

// Exit code 2 stands for a wrong command line or a script that does not parse, and 1 for a failure
// met while working, such as an unreadable level.
TEST_F(EditorScripts, UsageAndScriptErrors) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string says;
  };
  const std::string level = Level1Copy().string();
  // Both scripts are written while this array is being built, before the first case runs. The
  // second is therefore named play.txt, or it would replace the text of script.txt. That last
  // script parses correctly and fails only when its step runs, hence code 1 and not 2.
  const Case cases[] = {
      {{"edit"}, 2, "give either LEVEL or --new COLUMNS ROWS"},
      {{"edit", "--new", "5", "4"}, 2, "--new needs --out FILE"},
      {{"edit", "--new", "30", "4", "--out", "x.txt"}, 2, "--new takes 1 to 24 columns and 2 to 40 rows"},
      {{"edit", level, "--headless"}, 2, "--headless needs --automate or --frames"},
      {{"edit", (dir.Path() / "missing.txt").string(), "--headless", "--frames", "1"},
       1,
       "missing.txt: cannot be read"},
      {{"edit", level, "--headless", "--automate", Script("editor-set Turns many\n")},
       2,
       "script.txt:1: editor-set needs a whole number, not 'many'"},
      {{"play", level, "--headless", "--automate", Script("editor-undo\n", "play.txt")},
       1,
       "no level editor runs here (offboard-sim edit)"},
  };
  for (const Case& c : cases) {
    const ToolResult run = RunTool(c.args, true);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back() << run.out;
    // Only part of the output is matched, because messages may carry a full path in front that
    // changes with the temporary directory.
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args.back() << run.out;
  }
}

}  // namespace
