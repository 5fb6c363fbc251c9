/*
 * Answers the editor's two questions about a level given as text: how it grades without moves, and
 * how it is best solved. Each call loads the text into sessions of its own, so nothing is shared
 * between calls or with the editor's game. Solve searches on a FastLevel built from the loaded
 * map, then replays the moves found through RunScenario, so both answers report a grade from the
 * same simulation.
 */
#include "EditorLevelAnalysis.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "composition/scenario/Scenario.h"
#include "composition/scenario/SimSession.h"
#include "simulation/fast/FastLevel.h"
#include "simulation/solver/LevelSolver.h"

namespace {

// The text comes from memory, so a fixed name stands in for a file name and the path is left
// unset.
LevelFile Edited(const std::string& text) {
  LevelFile file;
  file.name = "edited level";
  file.text = text;
  return file;
}

// Gives, for example, "...: 3 of 4 key characters out (3 required) in 120 ticks" after the
// result's name.
std::string Describe(const ScenarioOutcome& outcome) {
  return std::string(ToString(outcome.result)) + ": " + std::to_string(outcome.deboardedKeyCharacters) + " of " +
         std::to_string(outcome.totalKeyCharacters) + " key characters out (" + std::to_string(outcome.required) +
         " required) in " + std::to_string(outcome.ticks) + (outcome.ticks == 1 ? " tick" : " ticks");
}

}  // namespace

LevelAnswer EditorLevelAnalysis::Grade(const std::string& levelText) {
  SimSession session;
  std::string error;
  // The three values are whether there is an answer, the text to show and the JSON line, which
  // stays empty on failure.
  if (!session.Load(Edited(levelText), error)) return {false, "No grade: " + error, ""};
  const ScenarioOutcome outcome = RunScenario(session, ScenarioOptions{});
  if (outcome.status != ScenarioOutcome::Status::Finished) return {false, "No grade: " + outcome.message, ""};
  nlohmann::ordered_json line;
  // The result line is parsed again so that it nests as an object; assigned as text it would
  // become a quoted string.
  line["grade"] = nlohmann::ordered_json::parse(ResultLine(outcome));
  return {true, "Grade " + Describe(outcome), line.dump()};
}

LevelAnswer EditorLevelAnalysis::Solve(const std::string& levelText) {
  SimSession probe;
  std::string error;
  if (!probe.Load(Edited(levelText), error)) return {false, "No answer: " + error, ""};
  SolveResult solved;
  try {
    SolverOptions options;
    options.timeLimitSeconds = TimeLimitSeconds;
    solved = SolveLevel(FastLevel::FromMap(probe.ActiveMap()), options);
  } catch (const FastLevelError& unsupported) {
    return {false, std::string("No answer: ") + unsupported.what(), ""};
  }
  const bool complete = !solved.timedOut;
  nlohmann::ordered_json line;
  line["solver"]["runs"] = solved.runs;
  line["solver"]["complete"] = complete;
  // The best grade found, with its fewest swaps.
  const GradeAnswer* best = nullptr;
  // Later entries overwrite earlier ones, so this relies on the solver listing grades from lowest
  // to best.
  for (const GradeAnswer& answer : solved.grades) {
    if (answer.status == GradeAnswer::Status::Found) best = &answer;
  }
  // Finding no way to pass is still an answer: it returns true with "best" set to null, and says
  // if time cut the search short.
  if (!best) {
    line["solver"]["best"] = nullptr;
    return {true,
            "Solver: no way to pass with up to " + std::to_string(solved.maxSwaps) + " swaps (" +
                std::to_string(solved.runs) + " runs" + (complete ? "" : ", search cut short") + ")",
            line.dump()};
  }
  // The answer as the game's own run plays it.
  SimSession session;
  // A fresh session for the replay; probe has already loaded the same text, so the result is not
  // tested again.
  session.Load(Edited(levelText), error);
  ScenarioOptions replay;
  for (const SolverDrag& drag : best->drags) replay.swaps.push_back({drag.from, drag.to});
  replay.closes = best->closes;
  const ScenarioOutcome outcome = RunScenario(session, replay);
  std::string moves;
  for (const SolverDrag& drag : best->drags) {
    moves += std::string(moves.empty() ? "" : ", ") + "drag " + std::to_string(drag.from.x) + "," +
             std::to_string(drag.from.y) + " to " + std::to_string(drag.to.x) + "," + std::to_string(drag.to.y);
  }
  for (auto door : best->closes) {
    moves += std::string(moves.empty() ? "" : ", ") +
             (door == DoorControlDoor::UP ? "close the front door" : "close the rear door");
  }
  // The ordered object stores its members in a vector, so adding another key to "solver" while
  // this reference is in use would invalidate it.
  nlohmann::ordered_json& answer = line["solver"]["best"];
  // Starting from an empty array makes an answer without swaps print [] and not leave the key out.
  answer["swaps"] = nlohmann::ordered_json::array();
  for (const SolverDrag& drag : best->drags) {
    // A drag from 1,2 to 3,4 is written as "1,2:3,4".
    answer["swaps"].push_back(std::to_string(drag.from.x) + "," + std::to_string(drag.from.y) + ":" +
                              std::to_string(drag.to.x) + "," + std::to_string(drag.to.y));
  }
  answer["close"] = nlohmann::ordered_json::array();
  for (auto door : best->closes) answer["close"].push_back(door == DoorControlDoor::UP ? "up" : "down");
  answer["grade"] = nlohmann::ordered_json::parse(ResultLine(outcome));
  return {true,
          "Solver: " + Describe(outcome) + " with " + (moves.empty() ? std::string("no move") : moves) + " (" +
              std::to_string(best->swaps) + (best->swaps == 1 ? " swap" : " swaps") + ", the fewest" +
              (complete ? ")" : "; better grades not searched to the end)"),
          line.dump()};
}
