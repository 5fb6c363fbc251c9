#include "EditorLevelAnalysis.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Scenario.h"
#include "SimSession.h"
#include "SolveSearch.h"

namespace {

LevelFile Edited(const std::string& text) {
  LevelFile file;
  file.name = "edited level";
  file.text = text;
  return file;
}

std::string Describe(const ScenarioOutcome& outcome) {
  return std::string(ToString(outcome.result)) + ": " + std::to_string(outcome.deboardedKeyCharacters) + " of " +
         std::to_string(outcome.totalKeyCharacters) + " key characters out (" + std::to_string(outcome.required) +
         " required) in " + std::to_string(outcome.ticks) + (outcome.ticks == 1 ? " tick" : " ticks");
}

}  // namespace

LevelAnswer EditorLevelAnalysis::Grade(const std::string& levelText) {
  SimSession session;
  std::string error;
  if (!session.Load(Edited(levelText), error)) return {false, "No grade: " + error, ""};
  const ScenarioOutcome outcome = RunScenario(session, ScenarioOptions{});
  if (outcome.status != ScenarioOutcome::Status::Finished) return {false, "No grade: " + outcome.message, ""};
  nlohmann::ordered_json line;
  line["grade"] = nlohmann::ordered_json::parse(ResultLine(outcome));
  return {true, "Grade " + Describe(outcome), line.dump()};
}

LevelAnswer EditorLevelAnalysis::Solve(const std::string& levelText) {
  SimSession probe;
  std::string error;
  if (!probe.Load(Edited(levelText), error)) return {false, "No answer: " + error, ""};
  SolveOptions options;
  options.depth = std::clamp(probe.Config().TotalSwaps, 0, MaxDepth);
  options.maxRuns = MaxRuns;
  options.doors = true;
  std::string refusal;
  const auto solved = SolveLevel(Edited(levelText), options, refusal);
  if (!solved) return {false, "No answer: " + refusal, ""};
  nlohmann::ordered_json line;
  line["solver"]["runs"] = solved->runs;
  line["solver"]["complete"] = solved->complete;
  if (solved->passes.empty()) {
    line["solver"]["best"] = nullptr;
    return {true,
            "Solver: no way to pass with up to " + std::to_string(options.depth) + " swaps (" +
                std::to_string(solved->runs) + " runs" + (solved->complete ? "" : ", search cut short") + ")",
            line.dump()};
  }
  const SolveAttempt& best = solved->passes.front();
  std::string moves;
  for (const auto& swap : best.swaps) {
    moves += std::string(moves.empty() ? "" : ", ") + "drag " + std::to_string(swap.from.x) + "," +
             std::to_string(swap.from.y) + " to " + std::to_string(swap.to.x) + "," + std::to_string(swap.to.y);
  }
  for (auto door : best.closes) {
    moves += std::string(moves.empty() ? "" : ", ") +
             (door == DoorControlDoor::UP ? "close the front door" : "close the rear door");
  }
  nlohmann::ordered_json& answer = line["solver"]["best"];
  answer["swaps"] = nlohmann::ordered_json::array();
  for (const auto& swap : best.swaps) answer["swaps"].push_back(DragText(swap));
  answer["close"] = nlohmann::ordered_json::array();
  for (auto door : best.closes) answer["close"].push_back(door == DoorControlDoor::UP ? "up" : "down");
  answer["grade"] = nlohmann::ordered_json::parse(ResultLine(best.outcome));
  return {true,
          "Solver: " + Describe(best.outcome) + " with " + (moves.empty() ? std::string("no move") : moves) +
              (solved->complete ? "" : " (search cut short)"),
          line.dump()};
}
