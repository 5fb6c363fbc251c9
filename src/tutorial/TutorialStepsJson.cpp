/*
 * Turns a parsed JSON value into the TutorialSteps of one level, and turns actions and conditions
 * back into their names. Read checks the outer object and passes each list element to ReadStep,
 * which chooses how to read a field by its key. The path of the value travels down with it and
 * grows on the way, so Fail can throw a TutorialStepsError that points at the exact spot. The
 * first mistake ends the reading by that exception, so a caller gets a complete result or none.
 */
#include "tutorial/TutorialStepsJson.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

// Serves both ReadEnum and Name, so a new action needs a row here and a higher count. A count
// raised without its row leaves a null name at the end, which ReadEnum would then compare with a
// string.
constexpr std::array<std::pair<const char*, TutorialStepAction>, 9> ActionNames{{
    {"BLOCK_SCREEN", TutorialStepAction::BLOCK_SCREEN},
    {"FOCUS_OBJECT_1", TutorialStepAction::FOCUS_OBJECT_1},
    {"PAUSE", TutorialStepAction::PAUSE},
    {"PLAY", TutorialStepAction::PLAY},
    {"HIDE_SPOTLIGHT", TutorialStepAction::HIDE_SPOTLIGHT},
    {"FOCUS_OBJECT_2", TutorialStepAction::FOCUS_OBJECT_2},
    {"DARKEN_SCREEN", TutorialStepAction::DARKEN_SCREEN},
    {"UNBLOCK_SCREEN", TutorialStepAction::UNBLOCK_SCREEN},
    {"FOCUS_OBJECT_3", TutorialStepAction::FOCUS_OBJECT_3},
}};

constexpr std::array<std::pair<const char*, TutorialStepCondition>, 5> ConditionNames{{
    {"TAP", TutorialStepCondition::TAP},
    {"START_SIMULATION", TutorialStepCondition::START_SIMULATION},
    {"PLAYER_MOVE_ENTITY", TutorialStepCondition::PLAYER_MOVE_ENTITY},
    {"END", TutorialStepCondition::END},
    {"ENTITY_MOVE", TutorialStepCondition::ENTITY_MOVE},
}};

constexpr std::array<std::pair<const char*, TutorialStep::TextBoxPosition>, 3> PositionNames{{
    {"SOUTH", TutorialStep::TextBoxPosition::SOUTH},
    {"CENTER", TutorialStep::TextBoxPosition::CENTER},
    {"NORTH", TutorialStep::TextBoxPosition::NORTH},
}};

// [[noreturn]] lets ReadEnum end in a call to this without a return value after it.
[[noreturn]] void Fail(const std::string& where, const std::string& why) {
  throw TutorialStepsError(where + ": " + why);
}

// Takes either form of an enum value: for a condition, "END" and 3 both give END. Names must match
// exactly, case included, and a number must belong to a row of the table, so 9 is refused for an
// action.
template <class E, size_t N>
E ReadEnum(const nlohmann::json& value, const std::array<std::pair<const char*, E>, N>& names,
           const std::string& where) {
  if (value.is_string()) {
    for (const auto& [name, e] : names) {
      if (value.get<std::string>() == name) return e;
    }
    Fail(where, "unknown name \"" + value.get<std::string>() + "\"");
  }
  if (value.is_number_integer()) {
    const auto number = value.get<long long>();
    for (const auto& [name, e] : names) {
      if (static_cast<long long>(e) == number) return e;
    }
    Fail(where, "unknown value " + std::to_string(number));
  }
  Fail(where, "expected a name or an integer");
}

std::string ReadString(const nlohmann::json& value, const std::string& where) {
  if (!value.is_string()) Fail(where, "expected a string");
  return value.get<std::string>();
}

std::vector<CellPosition> ReadCells(const nlohmann::json& value, const std::string& where) {
  if (!value.is_array()) Fail(where, "expected a list of cells");
  std::vector<CellPosition> cells;
  for (size_t i = 0; i < value.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    const nlohmann::json& cell = value[i];
    // The size of two together with both keys rules out any further key. The contains tests must
    // come before the lookups, because operator[] on a const object requires the key to exist. A
    // number written as 1.0 is refused, being stored as floating point.
    if (!cell.is_object() || cell.size() != 2 || !cell.contains("x") || !cell.contains("y") ||
        !cell["x"].is_number_integer() || !cell["y"].is_number_integer()) {
      Fail(at, "expected {\"x\": column, \"y\": row} with whole numbers");
    }
    const auto x = cell["x"].get<long long>();
    const auto y = cell["y"].get<long long>();
    // Checked before the casts below, which would turn 3000000000 into a negative column instead
    // of reporting it.
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) Fail(at, "beyond a 32-bit integer");
    cells.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
  }
  return cells;
}

// A field left out keeps its default from TutorialStep, so {} is a valid step: a tap, no message,
// box at SOUTH.
TutorialStep ReadStep(const nlohmann::json& json, const std::string& where) {
  if (!json.is_object()) Fail(where, "expected an object");
  TutorialStep step;
  for (const auto& [key, value] : json.items()) {
    const std::string field = where + "." + key;
    if (key == "condition") {
      step.condition = ReadEnum(value, ConditionNames, field);
    } else if (key == "actions") {
      if (!value.is_array()) Fail(field, "expected a list of actions");
      for (size_t i = 0; i < value.size(); ++i) {
        step.actions.push_back(ReadEnum(value[i], ActionNames, field + "[" + std::to_string(i) + "]"));
      }
    } else if (key == "message") {
      step.message = ReadString(value, field);
    } else if (key == "target") {
      step.target = ReadString(value, field);
    } else if (key == "target2") {
      step.target2 = ReadString(value, field);
    } else if (key == "target3") {
      step.target3 = ReadString(value, field);
    } else if (key == "textBoxPosition") {
      step.textBoxPosition = ReadEnum(value, PositionNames, field);
    } else if (key == "acceptedMoves") {
      step.acceptedMoves = ReadCells(value, field);
    } else if (key == "forbiddenMoves") {
      step.forbiddenMoves = ReadCells(value, field);
    } else {
      Fail(field, "no such field");
    }
  }
  return step;
}

}  // namespace

namespace TutorialStepsJson {

TutorialSteps Read(const nlohmann::json& asset) {
  if (!asset.is_object()) Fail("steps asset", "expected an object with \"steps\"");
  // Runs before the test for the list, so a misspelt "step" is reported under its own name rather
  // than as a missing list.
  for (const auto& [key, value] : asset.items()) {
    if (key != "steps") Fail(key, "no such field");
  }
  if (!asset.contains("steps") || !asset["steps"].is_array()) Fail("steps", "expected a list of steps");
  TutorialSteps result;
  const nlohmann::json& steps = asset["steps"];
  for (size_t i = 0; i < steps.size(); ++i)
    result.steps.push_back(ReadStep(steps[i], "steps[" + std::to_string(i) + "]"));
  return result;
}

// The returned text is a literal and needs no freeing; a value outside the table gives "?" instead
// of an exception.
const char* Name(TutorialStepAction action) {
  for (const auto& [name, a] : ActionNames) {
    if (a == action) return name;
  }
  return "?";
}

const char* Name(TutorialStepCondition condition) {
  for (const auto& [name, c] : ConditionNames) {
    if (c == condition) return name;
  }
  return "?";
}

}  // namespace TutorialStepsJson
