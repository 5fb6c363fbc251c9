#include "composition/scenario/ReplayLevelVerifier.h"

#include "composition/scenario/Scenario.h"
#include "composition/scenario/SimSession.h"

namespace {

// Far beyond any level's turns; a run that has not ended by then earns nothing.
constexpr int MaxReplayTicks = 5000;

}  // namespace

ReplayLevelVerifier::ReplayLevelVerifier(std::filesystem::path levelsDirectory)
    : levelsDirectory_(std::move(levelsDirectory)) {}

std::optional<int> ReplayLevelVerifier::StarsEarned(const SubmitLevelResultRequest& run, std::string& error) const {
  if (run.Level < 0) {
    error = "no level " + std::to_string(run.Level + 1);
    return std::nullopt;
  }
  const auto path = levelsDirectory_ / ("Level_" + std::to_string(run.Level + 1) + ".txt");
  LevelFile file;
  if (!ReadLevelFile(path.string(), file, error)) {
    error = "level " + std::to_string(run.Level + 1) + " " + error;
    return std::nullopt;
  }
  SimSession session;
  if (!session.Load(file, error)) {
    error = file.name + ": " + error;
    return std::nullopt;
  }
  ScenarioOptions options;
  options.maxTicks = MaxReplayTicks;
  for (const auto& swap : run.Swaps) {
    options.swaps.push_back({CellPosition{swap.FromX, swap.FromY}, CellPosition{swap.ToX, swap.ToY}});
  }
  for (int door : run.Closes) options.closes.push_back(static_cast<DoorControlDoor>(door));
  const ScenarioOutcome outcome = RunScenario(session, options);
  switch (outcome.status) {
    case ScenarioOutcome::Status::Refused:
      error = outcome.message;
      return std::nullopt;
    case ScenarioOutcome::Status::NotEnded:
      return 0;
    case ScenarioOutcome::Status::Finished:
      break;
  }
  return static_cast<int>(outcome.result);
}
