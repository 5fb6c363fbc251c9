// The script parser: every step kind read from a line, and the malformed
// lines it refuses with their line number and what is wrong.
#include <gtest/gtest.h>

#include <fstream>

#include "automation/ScriptParser.h"
#include "support/TestGame.h"

namespace {

// Checks the script parser from two tables and one file on disk. Step builds an expected
// ScriptStep from a kind and a name, and GoodLines sets whatever other fields a line should fill;
// the first test parses each of those lines alone and compares whole steps. The second table pairs
// malformed lines with a fragment of the message they must give, and the last test covers line
// counting and reading from a file. The tests share no state, so a new step kind needs just a row
// in each table.
ScriptStep Step(StepKind kind, std::string name = {}) {
  ScriptStep step;
  step.kind = kind;
  step.name = std::move(name);
  return step;
}

struct GoodLine {
  const char* line;
  ScriptStep expected;  // line and text are filled in by the test
};

std::vector<GoodLine> GoodLines() {
  std::vector<GoodLine> lines;
  // The step is taken by value, so a variable passed in is copied and can be changed for the next
  // row, as waitState is when its count becomes 40.
  auto add = [&](const char* line, ScriptStep step) { lines.push_back({line, std::move(step)}); };
  auto frames = Step(StepKind::Frames);
  frames.count = 12;
  add("frames 12", frames);
  auto waitState = Step(StepKind::WaitState, "HubState");
  waitState.count = DefaultWaitFrames;
  add("wait-state HubState", waitState);
  waitState.count = 40;
  // The padding is deliberate: spaces around a line must reach neither the step's fields nor its
  // text.
  add("  wait-state HubState 40  ", waitState);
  auto waitSignal = Step(StepKind::WaitSignal, "CoreGameSignals.ToggleDoor");
  waitSignal.count = 7;
  add("wait-signal CoreGameSignals.ToggleDoor 7", waitSignal);
  add("press DoorControlButton.Press", Step(StepKind::Press, "DoorControlButton.Press"));
  auto indexed = Step(StepKind::Press, "DoorControlButton.Press");
  indexed.index = 1;
  add("press DoorControlButton.Press 1", indexed);
  auto byText = Step(StepKind::Press, "LevelWidgetView.SelectMap");
  // What follows text= runs to the end of the line, spaces included, and lands in matchText, while
  // index keeps its default.
  byText.matchText = "Close rear door";
  add("press LevelWidgetView.SelectMap text=Close rear door", byText);
  add("tap SwapModeUI/DoorUp", Step(StepKind::Tap, "SwapModeUI/DoorUp"));
  auto tapCell = Step(StepKind::TapCell);
  tapCell.from = {1, 4};
  add("tap-cell 1,4", tapCell);
  auto drag = Step(StepKind::DragCell);
  drag.from = {1, 4};
  // A negative coordinate is valid here: the parser reads cells without checking them against a
  // board.
  drag.to = {3, -1};
  add("drag-cell 1,4 3,-1", drag);
  auto dragToCell = Step(StepKind::DragToCell, "SwapModeUI/BottomBar/Boosters/Booster1");
  dragToCell.to = {0, 3};
  add("drag-to-cell SwapModeUI/BottomBar/Boosters/Booster1 0,3", dragToCell);
  add("swipe left", Step(StepKind::Swipe, "left"));
  // Both inner spaces must survive, so the argument has to be the rest of the line as written, not
  // words split and joined again.
  add("type Ada  Lovelace", Step(StepKind::Type, "Ada  Lovelace"));
  auto key = Step(StepKind::Key, "u");
  key.key = engine::Key::U;
  add("key u", key);
  key = Step(StepKind::Key, "return");
  key.key = engine::Key::Return;
  add("key return", key);
  // The trailing 1 belongs to the text; unlike wait-state, this step takes no number after its
  // argument.
  add("expect-text Swaps left 1", Step(StepKind::ExpectText, "Swaps left 1"));
  auto waitText = Step(StepKind::WaitText, "GOOD");
  waitText.count = DefaultWaitFrames;
  add("wait-text GOOD", waitText);
  add("expect-no-text Open rear door", Step(StepKind::ExpectNoText, "Open rear door"));
  // The path ends at the first space and the remainder, spaces and all, is the text to match: here
  // "0 / 1".
  auto label = Step(StepKind::ExpectLabel, "SwapModeUI/TopBar/Keys/Value");
  label.matchText = "0 / 1";
  add("expect-label SwapModeUI/TopBar/Keys/Value 0 / 1", label);
  auto waitLabel = Step(StepKind::WaitLabel, "A/B");
  waitLabel.matchText = "Open  rear door";
  waitLabel.count = DefaultWaitFrames;
  add("wait-label A/B Open  rear door", waitLabel);
  add("expect-shown A/Checkmark", Step(StepKind::ExpectShown, "A/Checkmark"));
  auto counted = Step(StepKind::ExpectShown, "A/Checkmark");
  // The optional number of expect-shown is stored in index, the field press uses too, but it
  // counts from 1, so 0 is refused below.
  counted.index = 3;
  add("expect-shown A/Checkmark 3", counted);
  add("expect-hidden A/Playing", Step(StepKind::ExpectHidden, "A/Playing"));
  add("expect-no-signal CoreGameSignals.SimulationTick",
      Step(StepKind::ExpectNoSignal, "CoreGameSignals.SimulationTick"));
  add("expect-state swap", Step(StepKind::ExpectState, "swap"));
  add("dump out/scene.json", Step(StepKind::Dump, "out/scene.json"));
  add("screenshot shot.png", Step(StepKind::Screenshot, "shot.png"));
  auto clock = Step(StepKind::Clock);
  // 5400.5 has an exact binary form, so comparing the parsed seconds for equality is reliable.
  clock.seconds = 5400.5;
  add("clock +5400.5", clock);
  auto resize = Step(StepKind::Resize);
  resize.width = 1280;
  resize.height = 720;
  add("resize 1280,720", resize);
  return lines;
}

TEST(ScriptParser, ReadsEveryStepKind) {
  for (const GoodLine& good : GoodLines()) {
    const ParsedScript script = ScriptParser::Parse(std::string("# a comment\n\n") + good.line + "\n");
    ASSERT_TRUE(script.Ok()) << good.line << ": " << script.error;
    ASSERT_EQ(script.steps.size(), 1u) << good.line;
    ScriptStep expected = good.expected;
    expected.line = 3;
    const std::string written = good.line;
    // Trims spaces at both ends. For the padded wait-state row the first character kept is at 2
    // and the last at 23, so 23 - 2 + 1 = 22 characters remain.
    expected.text = written.substr(written.find_first_not_of(' '),
                                   written.find_last_not_of(' ') - written.find_first_not_of(' ') + 1);
    EXPECT_EQ(script.steps[0], expected) << good.line;
  }
}

TEST(ScriptParser, RefusesMalformedLinesNamingLineAndReason) {
  struct BadLine {
    const char* line;
    const char* reason;  // part of the message
  };
  // A reason is matched as a substring, so a message may be reworded around it as long as the
  // fragment stays.
  const BadLine bad[] = {
      {"jump 3", "unknown step 'jump'"},
      {"frames", "usage: frames N"},
      {"frames -2", "whole number"},
      {"frames 3 4", "usage: frames N"},
      {"wait-state", "usage: wait-state"},
      {"wait-state HubState soon", "whole number"},
      {"wait-signal ToggleDoor", "Container.Name"},
      {"press", "usage: press"},
      {"press Press", "Component.Operation"},
      {"press DoorControlButton.Press two", "INDEX"},
      {"press DoorControlButton.Press -1", "INDEX"},
      {"press DoorControlButton.Press 1 2", "INDEX"},
      {"press DoorControlButton.Press text=", "text= needs"},
      {"tap", "usage: tap PATH"},
      {"tap-cell 1", "X,Y"},
      {"tap-cell 1,a", "X,Y"},
      {"drag-cell 1,4", "usage: drag-cell"},
      {"drag-to-cell 0,3", "usage: drag-to-cell"},
      {"drag-to-cell Booster1 0;3", "X,Y"},
      {"swipe sideways", "left, right, up or down"},
      {"type", "usage: type"},
      {"key f1", "no key 'f1'"},
      {"expect-text", "usage: expect-text"},
      {"wait-text", "usage: wait-text"},
      {"expect-no-text", "usage: expect-no-text"},
      {"expect-label A/B", "usage: expect-label PATH TEXT"},
      {"wait-label", "usage: wait-label PATH TEXT"},
      {"expect-shown", "usage: expect-shown"},
      {"expect-shown A 0", "counts from 1"},
      {"expect-shown A many", "counts from 1"},
      {"expect-hidden A 2", "usage: expect-hidden PATH"},
      {"expect-no-signal SimulationTick", "Container.Name"},
      {"dump", "usage: dump FILE"},
      {"screenshot a.png b.png", "usage: screenshot FILE"},
      {"clock 60", "+SECONDS"},
      {"clock +0", "+SECONDS"},
      {"clock +soon", "+SECONDS"},
      {"resize 0,720", "from 1 to 32768"},
      {"resize 1280,40000", "from 1 to 32768"},
      {"clock +400000000", "at most ten years"},
  };
  for (const BadLine& line : bad) {
    // The bad line is third, between two valid ones, so the empty step list checked below proves
    // that the already valid "frames 1" is dropped as well.
    const ParsedScript script = ScriptParser::Parse(std::string("frames 1\n# comment\n") + line.line + "\nframes 2\n");
    EXPECT_FALSE(script.Ok()) << line.line;
    EXPECT_EQ(script.errorLine, 3) << line.line;
    EXPECT_NE(script.error.find(line.reason), std::string::npos) << line.line << " -> " << script.error;
    EXPECT_TRUE(script.steps.empty()) << "a refused script runs no step: " << line.line;
    // rfind from position 0 that returns 0 means "starts with": the description must open with
    // file name and line.
    EXPECT_EQ(script.Describe("s.txt").rfind("s.txt:3: ", 0), 0u) << script.Describe("s.txt");
  }
}

TEST(ScriptParser, KeepsLineNumbersAcrossCommentsAndBlankLinesAndReadsFiles) {
  testsupport::TempDirectory dir;
  const auto file = dir.Path() / "script.txt";
  std::ofstream(file) << "# boot\n\n   \nframes 2\n\t# indented comment\nkey space\r\n";
  const ParsedScript script = ScriptParser::ParseFile(file);
  ASSERT_TRUE(script.Ok()) << script.error;
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.steps[0].line, 4);
  EXPECT_EQ(script.steps[1].line, 6);
  // The line was written with \r\n; the carriage return must not stay in the text or the key's
  // name.
  EXPECT_EQ(script.steps[1].text, "key space");

  const ParsedScript missing = ScriptParser::ParseFile(dir.Path() / "missing.txt");
  EXPECT_FALSE(missing.Ok());
  // Lines count from 1, so 0 marks an error that belongs to the file as a whole.
  EXPECT_EQ(missing.errorLine, 0);
  EXPECT_NE(missing.Describe(dir.Path() / "missing.txt").find("cannot read"), std::string::npos);
}

}  // namespace
