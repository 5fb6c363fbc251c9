/*
 * Turns script text into checked steps. Parse cuts the text into lines and hands those that carry
 * a step to ParseLine, which picks a branch by the first word, checks the arguments and fills the
 * step's fields; words starting with "editor-" go on to ParseEditorStep. Helpers report a bad
 * argument by throwing through Malformed, and Parse turns that exception into an error with a line
 * number. ParseFile only adds reading the file.
 */
#include "automation/ScriptParser.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/input/InputRecording.h"
#include "engine/util/UtcClock.h"

namespace {

// Strips the carriage return too, so files with Windows line ends parse the same.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  // Without this return a blank text would reach substr with npos, which throws std::out_of_range.
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Marked noreturn because callers carry on below it as if the check had held. Parse catches
// exactly this exception type, so another type would escape it.
[[noreturn]] void Malformed(const std::string& why) { throw std::invalid_argument(why); }

template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
  // The whole text has to be the number: "12x", an empty text and a value too large for the type
  // are refused. std::from_chars takes no leading plus, and no minus for an unsigned type.
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end;
}

std::uint64_t FrameCount(const std::string& text, const std::string& what) {
  std::uint64_t value = 0;
  // The unsigned type makes "-5" malformed rather than a huge count; 0 is accepted.
  if (!ParseNumber(text, value)) Malformed(what + " must be a whole number of frames, not '" + text + "'");
  return value;
}

ScriptCell ParseCell(const std::string& text) {
  // "3,4" splits at index 1 into "3" and "4". "1,2,3" fails because its second half is "2,3".
  // Negative numbers parse, since whether a cell exists is known only when the step runs.
  const auto comma = text.find(',');
  ScriptCell cell;
  if (comma == std::string::npos || !ParseNumber(text.substr(0, comma), cell.x) ||
      !ParseNumber(text.substr(comma + 1), cell.y)) {
    Malformed("expected a cell X,Y, not '" + text + "'");
  }
  return cell;
}

void ExpectArguments(const std::vector<std::string>& words, size_t least, size_t most, const std::string& usage) {
  // The keyword does not count as an argument. words must not be empty, or the subtraction would
  // wrap round; ParseLine refuses an empty step before it gets here.
  const size_t given = words.size() - 1;
  if (given < least || given > most) Malformed("usage: " + usage);
}

// Everything after the step's name, as written (texts keep their spaces).
std::string Rest(const std::string& line, const std::string& keyword) { return Trim(line.substr(keyword.size())); }

const std::map<std::string, engine::Key>& KeyNames() {
  static const std::map<std::string, engine::Key> names{{"space", engine::Key::Space},
                                                        {"return", engine::Key::Return},
                                                        {"escape", engine::Key::Escape},
                                                        {"backspace", engine::Key::Backspace},
                                                        {"u", engine::Key::U}};
  return names;
}

void ParseWait(ScriptStep& step, const std::vector<std::string>& words, const std::string& usage) {
  ExpectArguments(words, 1, 2, usage);
  step.name = words[1];
  // MAX_FRAMES is optional, so the limit is stored here in either case and the runner needs no
  // default of its own for these waits.
  step.count = words.size() > 2 ? FrameCount(words[2], "MAX_FRAMES") : DefaultWaitFrames;
}

// The tool names and fields are the editor's to check: it names what it has.
void ParseEditorStep(ScriptStep& step, const std::vector<std::string>& words) {
  static const std::map<std::string, StepKind> plain{
      {"editor-undo", StepKind::EditorUndo},          {"editor-redo", StepKind::EditorRedo},
      {"editor-test-play", StepKind::EditorTestPlay}, {"editor-resume", StepKind::EditorResume},
      {"editor-grade", StepKind::EditorGrade},        {"editor-solve", StepKind::EditorSolve},
  };
  // These words take no argument, so one table lookup settles both the kind and the check; the
  // steps that take arguments follow as branches.
  const std::string& keyword = words[0];
  if (const auto found = plain.find(keyword); found != plain.end()) {
    step.kind = found->second;
    ExpectArguments(words, 0, 0, keyword);
  } else if (keyword == "editor-tool") {
    step.kind = StepKind::EditorTool;
    ExpectArguments(words, 1, 1, "editor-tool NAME");
    step.name = words[1];
  } else if (keyword == "editor-cell") {
    step.kind = StepKind::EditorCell;
    ExpectArguments(words, 1, 1, "editor-cell X,Y");
    step.from = ParseCell(words[1]);
  } else if (keyword == "editor-set") {
    step.kind = StepKind::EditorSet;
    ExpectArguments(words, 2, 2, "editor-set FIELD VALUE");
    step.name = words[1];
    // Parsed as int, so negative values are allowed. The number travels in index, the same field
    // that holds the INDEX of press.
    int value = 0;
    if (!ParseNumber(words[2], value)) Malformed("editor-set needs a whole number, not '" + words[2] + "'");
    step.index = value;
  } else if (keyword == "editor-save") {
    step.kind = StepKind::EditorSave;
    ExpectArguments(words, 0, 1, "editor-save [FILE]");
    // Without FILE the name stays empty, which is how the step tells the editor that none was
    // given.
    if (words.size() > 1) step.name = words[1];
  } else {
    Malformed("unknown step '" + keyword + "'");
  }
}

}  // namespace

// Fills only the fields its kind uses and leaves the others at their defaults. Throws before
// returning, so a caller never gets a half-checked step.
ScriptStep ScriptParser::ParseLine(const std::string& raw, int number) {
  ScriptStep step;
  step.line = number;
  step.text = Trim(raw);
  const std::vector<std::string> words = Words(step.text);
  if (words.empty()) Malformed("empty step");
  const std::string& keyword = words[0];
  // words loses the spacing between words, while rest keeps it: "type a  b" gives the words "a"
  // and "b" but the rest "a  b". Steps that take free text read rest.
  const std::string rest = Rest(step.text, keyword);

  if (keyword == "frames") {
    step.kind = StepKind::Frames;
    ExpectArguments(words, 1, 1, "frames N");
    step.count = FrameCount(words[1], "N");
  } else if (keyword == "wait-state") {
    step.kind = StepKind::WaitState;
    ParseWait(step, words, "wait-state STATE [MAX_FRAMES]");
  } else if (keyword == "wait-signal") {
    step.kind = StepKind::WaitSignal;
    ParseWait(step, words, "wait-signal Container.Name [MAX_FRAMES]");
    if (step.name.find('.') == std::string::npos)
      Malformed("a signal is named Container.Name, not '" + step.name + "'");
  } else if (keyword == "press") {
    step.kind = StepKind::Press;
    if (words.size() < 2) Malformed("usage: press Component.Operation [INDEX | text=TEXT]");
    step.name = words[1];
    if (step.name.find('.') == std::string::npos) {
      Malformed("an operation is named Component.Operation, not '" + step.name + "'");
    }
    // For "press Shop.Buy text=Go now" rest is "Shop.Buy text=Go now", so cutting off the name
    // leaves "text=Go now" and the text to match becomes "Go now". INDEX and text= exclude each
    // other, and with neither both optionals stay empty.
    const std::string selector = Rest(rest, step.name);
    if (selector.rfind("text=", 0) == 0) {
      step.matchText = selector.substr(5);
      if (step.matchText->empty()) Malformed("text= needs the text to look for");
    } else if (!selector.empty()) {
      int index = 0;
      if (words.size() != 3 || !ParseNumber(selector, index) || index < 0) {
        Malformed("press takes an INDEX from 0 or text=TEXT, not '" + selector + "'");
      }
      step.index = index;
    }
  } else if (keyword == "tap") {
    step.kind = StepKind::Tap;
    ExpectArguments(words, 1, 1, "tap PATH");
    step.name = words[1];
  } else if (keyword == "tap-cell") {
    step.kind = StepKind::TapCell;
    ExpectArguments(words, 1, 1, "tap-cell X,Y");
    step.from = ParseCell(words[1]);
  } else if (keyword == "drag-cell") {
    step.kind = StepKind::DragCell;
    ExpectArguments(words, 2, 2, "drag-cell X1,Y1 X2,Y2");
    step.from = ParseCell(words[1]);
    step.to = ParseCell(words[2]);
  } else if (keyword == "drag-to-cell") {
    step.kind = StepKind::DragToCell;
    ExpectArguments(words, 2, 2, "drag-to-cell PATH X,Y");
    step.name = words[1];
    step.to = ParseCell(words[2]);
  } else if (keyword == "swipe") {
    step.kind = StepKind::Swipe;
    ExpectArguments(words, 1, 1, "swipe left|right|up|down");
    step.name = words[1];
    // Checked here because the runner maps an unknown direction to no movement at all.
    if (step.name != "left" && step.name != "right" && step.name != "up" && step.name != "down") {
      Malformed("swipe goes left, right, up or down, not '" + step.name + "'");
    }
  } else if (keyword == "type") {
    step.kind = StepKind::Type;
    if (rest.empty()) Malformed("usage: type TEXT");
    step.name = rest;
  } else if (keyword == "key") {
    step.kind = StepKind::Key;
    ExpectArguments(words, 1, 1, "key space|return|escape|backspace|u");
    const auto found = KeyNames().find(words[1]);
    if (found == KeyNames().end()) Malformed("no key '" + words[1] + "' (space, return, escape, backspace, u)");
    step.name = words[1];
    // The name is kept beside the key code, so the step still holds the word that was written.
    step.key = found->second;
  } else if (keyword == "expect-text") {
    step.kind = StepKind::ExpectText;
    if (rest.empty()) Malformed("usage: expect-text TEXT");
    step.name = rest;
  } else if (keyword == "wait-text") {
    // The text runs to the end of the line, so the wait is the default one.
    step.kind = StepKind::WaitText;
    if (rest.empty()) Malformed("usage: wait-text TEXT");
    step.count = DefaultWaitFrames;
    step.name = rest;
  } else if (keyword == "expect-no-text") {
    step.kind = StepKind::ExpectNoText;
    if (rest.empty()) Malformed("usage: expect-no-text TEXT");
    step.name = rest;
  } else if (keyword == "expect-label" || keyword == "wait-label") {
    step.kind = keyword == "expect-label" ? StepKind::ExpectLabel : StepKind::WaitLabel;
    if (words.size() < 3) Malformed("usage: " + keyword + " PATH TEXT");
    step.name = words[1];
    // PATH is a single word and cannot hold spaces; TEXT is all that follows it. matchText is
    // therefore set for both kinds, and the runner reads it without checking.
    step.matchText = Rest(rest, step.name);
    if (step.kind == StepKind::WaitLabel) step.count = DefaultWaitFrames;
  } else if (keyword == "expect-shown") {
    step.kind = StepKind::ExpectShown;
    ExpectArguments(words, 1, 2, "expect-shown PATH [COUNT]");
    step.name = words[1];
    if (words.size() > 2) {
      // An absent index means at least one, so COUNT must stay distinct from it and 0 is refused.
      int count = 0;
      if (!ParseNumber(words[2], count) || count < 1) {
        Malformed("expect-shown counts from 1 (expect-hidden for none), not '" + words[2] + "'");
      }
      step.index = count;
    }
  } else if (keyword == "expect-hidden") {
    step.kind = StepKind::ExpectHidden;
    ExpectArguments(words, 1, 1, "expect-hidden PATH");
    step.name = words[1];
  } else if (keyword == "expect-no-signal") {
    step.kind = StepKind::ExpectNoSignal;
    ExpectArguments(words, 1, 1, "expect-no-signal Container.Name");
    step.name = words[1];
    if (step.name.find('.') == std::string::npos)
      Malformed("a signal is named Container.Name, not '" + step.name + "'");
  } else if (keyword == "expect-state") {
    step.kind = StepKind::ExpectState;
    ExpectArguments(words, 1, 1, "expect-state STATE");
    step.name = words[1];
  } else if (keyword == "dump" || keyword == "screenshot") {
    step.kind = keyword == "dump" ? StepKind::Dump : StepKind::Screenshot;
    ExpectArguments(words, 1, 1, keyword + " FILE");
    step.name = words[1];
  } else if (keyword == "expect-texts-fit") {
    step.kind = StepKind::ExpectTextsFit;
    ExpectArguments(words, 0, 0, "expect-texts-fit");
  } else if (keyword == "clock") {
    step.kind = StepKind::Clock;
    ExpectArguments(words, 1, 1, "clock +SECONDS");
    const std::string& amount = words[1];
    // The plus is cut off before parsing because std::from_chars would reject it: "+90" becomes
    // "90". "+-5" does parse, to -5, and is then refused for not being above 0.
    if (amount.size() < 2 || amount[0] != '+' || !ParseNumber(amount.substr(1), step.seconds) || step.seconds <= 0.0) {
      Malformed("clock moves on by +SECONDS (more than 0), not '" + amount + "'");
    }
    // A recording holds no longer jump, and the session must replay.
    const double most = static_cast<double>(engine::InputReplay::MaxClockJump / engine::TicksPerSecond);
    if (step.seconds > most)
      Malformed("clock moves on by at most ten years (" + std::to_string(static_cast<long long>(most)) + " s)");
  } else if (keyword == "resize") {
    step.kind = StepKind::Resize;
    ExpectArguments(words, 1, 1, "resize WIDTH,HEIGHT");
    // Borrows the X,Y form: x is the width and y the height.
    const ScriptCell size = ParseCell(words[1]);
    constexpr int most = static_cast<int>(engine::InputReplay::MaxScreenSide);
    if (size.x <= 0 || size.y <= 0 || size.x > most || size.y > most) {
      Malformed("a screen side is from 1 to " + std::to_string(most) + " pixels, not '" + words[1] + "'");
    }
    step.width = size.x;
    step.height = size.y;
  } else if (keyword.rfind("editor-", 0) == 0) {
    ParseEditorStep(step, words);
  } else {
    Malformed("unknown step '" + keyword + "'");
  }
  return step;
}

ParsedScript ScriptParser::Parse(const std::string& text) {
  ParsedScript script;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string trimmed = Trim(line);
    // Only a # at the start of a line makes a comment. In "type #1" it is part of the text, and
    // after other arguments it counts as one more word.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    try {
      script.steps.push_back(ParseLine(trimmed, number));
    } catch (const std::invalid_argument& error) {
      // Drops the good steps read so far, so a caller that ignores the error has nothing to run.
      script.steps.clear();
      script.errorLine = number;
      script.error = error.what();
      return script;
    }
  }
  return script;
}

ParsedScript ScriptParser::ParseFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    ParsedScript script;
    // errorLine stays 0, which makes Describe leave the line number out.
    script.error = "cannot read " + file.string();
    return script;
  }
  std::stringstream text;
  // An empty file inserts nothing and sets the stream's failbit, but str() still returns "", so it
  // parses to a good script without steps.
  text << in.rdbuf();
  return Parse(text.str());
}
