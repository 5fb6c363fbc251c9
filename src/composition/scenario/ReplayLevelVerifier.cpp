/*
 * Translates a submitted run into scripted actions, loads the level into a fresh session and lets
 * RunScenario play it. The answer has two kinds of failure: nullopt with an error when the run
 * cannot be replayed as submitted, and 0 when the replay works but does not end in time. All
 * actions are translated before the level file is read, so an unknown one ends the call without
 * any simulation.
 */
#include "composition/scenario/ReplayLevelVerifier.h"

#include "composition/scenario/Scenario.h"
#include "composition/scenario/SimSession.h"
#include "consumables/ConsumableFactory.h"
#include "simulation/characters/FileCharacterDefinitionSource.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/level/IPassengerFactory.h"

namespace {

// Far beyond any level's turns; a run that has not ended by then earns nothing.
constexpr int MaxReplayTicks = 5000;

// The boosters proper; the kinds beyond them are the level editor's tools.
bool IsBooster(int kind) {
  // The range test relies on the order of ConsumableType: a kind inserted between these two ends
  // counts as a booster.
  return kind >= static_cast<int>(ConsumableType::ENERGY_DRINK) &&
         kind <= static_cast<int>(ConsumableType::BEVERAGE_CART);
}

// A swap uses both cells of the action, a booster only the To cell. Door and booster numbers are
// checked before they are cast to their enums, and a number out of range ends in the same error as
// an unknown kind.
std::optional<ScriptedAction> ToScripted(const LevelRunAction& action, std::string& error) {
  ScriptedAction scripted;
  scripted.tick = action.Tick;
  if (action.Kind == "swap") {
    scripted.kind = ScriptedAction::Kind::Swap;
    scripted.swap = {CellPosition{action.FromX, action.FromY}, CellPosition{action.ToX, action.ToY}};
  } else if (action.Kind == "undo") {
    scripted.kind = ScriptedAction::Kind::Undo;
  } else if (action.Kind == "door" && (action.Door == 0 || action.Door == 1)) {
    scripted.kind = ScriptedAction::Kind::Door;
    scripted.door = static_cast<DoorControlDoor>(action.Door);
  } else if (action.Kind == "booster" && IsBooster(action.Booster)) {
    scripted.kind = ScriptedAction::Kind::Booster;
    scripted.booster = static_cast<ConsumableType>(action.Booster);
    scripted.cell = CellPosition{action.ToX, action.ToY};
  } else {
    error = "an action \"" + action.Kind + "\" the game does not make";
    return std::nullopt;
  }
  return scripted;
}

}  // namespace

ReplayLevelVerifier::ReplayLevelVerifier(std::filesystem::path levelsDirectory)
    : levelsDirectory_(std::move(levelsDirectory)) {}

std::optional<int> ReplayLevelVerifier::StarsEarned(const SubmitLevelResultRequest& run, std::string& error) const {
  if (run.Level < 0) {
    error = "no level " + std::to_string(run.Level + 1);
    return std::nullopt;
  }
  ScenarioOptions options;
  options.maxTicks = MaxReplayTicks;
  for (const auto& action : run.Actions) {
    auto scripted = ToScripted(action, error);
    if (!scripted) return std::nullopt;
    options.actions.push_back(*scripted);
  }
  // Level indexes start at 0 and file names at 1, so index 4 reads Level_5.txt.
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
  // The game's own booster kinds; none of them reads a character definition.
  const FileCharacterDefinitionSource characters(levelsDirectory_);
  // Declared after the session whose bus, model and services it is given, so it is destroyed
  // before them.
  ConsumableFactory boosters(session.Bus(), session.Model(), session.Services().Resolve<IPassengerFactory>(),
                             characters, session.Services().Resolve<IGridEntityTickManager>());
  options.boosters = &boosters;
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
  // The numeric value of the result enum is the number of stars.
  return static_cast<int>(outcome.result);
}
