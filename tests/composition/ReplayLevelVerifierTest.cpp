// The backend's replay of a submitted run, on the game's own level files:
// every action at the point of the run it was made (a door pressed after
// tick 5 is not the same door pressed before the run), boosters made by the
// game's own factory, and a run recorded as the game records it replays to
// the grade it had.
#include <gtest/gtest.h>

#include "composition/scenario/ReplayLevelVerifier.h"
#include "composition/scenario/Scenario.h"
#include "composition/scenario/SimSession.h"
#include "consumables/ConsumableFactory.h"
#include "services/LevelRunRecorder.h"
#include "simulation/characters/FileCharacterDefinitionSource.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/level/IPassengerFactory.h"

namespace {

const std::filesystem::path Levels = std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Assets" / "Data";

// Level indices (from 0) and what their files make of the cases below.
constexpr int Level2 = 1;  // two exits; the up door closed after tick 6 costs a key character
constexpr int Level3 = 2;  // one key character, at (0, 4); the drag (1, 4) -> (3, 3) frees it
constexpr int Level5 = 4;  // two exits; the up door closed before the run passes it, after tick 5 not

LevelRunAction Booster(ConsumableType kind, int x, int y, int tick) {
  return LevelRunAction::BoosterOn(static_cast<int>(kind), x, y, tick);
}

}  // namespace

TEST(ReplayLevelVerifier, EachActionHappensWhereInTheRunItWasMade) {
  struct Case {
    const char* name;
    SubmitLevelResultRequest run;
    int stars;  // -1: refused
  };
  const Case cases[] = {
      {"level 5, up door closed before the run", {Level5, {LevelRunAction::DoorPress(0, -1)}}, 2},
      {"level 5, up door closed as the simulation starts", {Level5, {LevelRunAction::DoorPress(0, 0)}}, 2},
      {"level 5, up door closed after tick 5", {Level5, {LevelRunAction::DoorPress(0, 5)}}, 0},
      {"level 2, no door", {Level2, {}}, 3},
      {"level 2, up door closed after tick 6", {Level2, {LevelRunAction::DoorPress(0, 6)}}, 2},
      {"level 2, a press after the run ended", {Level2, {LevelRunAction::DoorPress(0, 9)}}, -1},
      {"level 3, a VIP ticket on the key character", {Level3, {Booster(ConsumableType::VIP_TICKET, 0, 4, -1)}}, 3},
      {"level 3, the ticket while the simulation runs", {Level3, {Booster(ConsumableType::VIP_TICKET, 0, 4, 1)}}, 3},
      {"level 3, glue on an empty aisle cell", {Level3, {Booster(ConsumableType::GLUE, 3, 3, -1)}}, -1},
      {"level 3, an editor tool", {Level3, {Booster(ConsumableType::KEY_CHARACTER_TOGGLE, 0, 4, -1)}}, -1},
      {"level 3, the winning drag", {Level3, {LevelRunAction::Swap(1, 4, 3, 3)}}, 3},
      {"level 3, the winning drag taken back", {Level3, {LevelRunAction::Swap(1, 4, 3, 3), LevelRunAction::Undo()}}, 0},
      {"level 3, two undos in one swap phase",
       {Level3,
        {LevelRunAction::Swap(1, 4, 3, 3), LevelRunAction::Undo(), LevelRunAction::Swap(1, 4, 3, 3),
         LevelRunAction::Undo()}},
       -1},
  };
  const ReplayLevelVerifier verifier(Levels);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto stars = verifier.StarsEarned(c.run, error);
    if (c.stars < 0) {
      EXPECT_FALSE(stars.has_value());
      EXPECT_FALSE(error.empty());
    } else {
      ASSERT_TRUE(stars.has_value()) << error;
      EXPECT_EQ(*stars, c.stars);
    }
  }
}

// A run played through the model with the game's recorder listening: the
// recorded actions, ticks included, replay to the grade the run had.
TEST(ReplayLevelVerifier, ARecordedRunReplaysToItsOwnGrade) {
  struct Case {
    const char* name;
    int level;
    std::vector<ScriptedAction> actions;
  };
  ScriptedAction lateDoor;
  lateDoor.kind = ScriptedAction::Kind::Door;
  lateDoor.door = DoorControlDoor::UP;
  lateDoor.tick = 5;
  ScriptedAction startDoor = lateDoor;
  startDoor.tick = 0;
  ScriptedAction ticket;
  ticket.kind = ScriptedAction::Kind::Booster;
  ticket.booster = ConsumableType::VIP_TICKET;
  ticket.cell = CellPosition{0, 4};
  ScriptedAction drag;
  drag.swap = {CellPosition{1, 4}, CellPosition{3, 3}};
  ScriptedAction undo;
  undo.kind = ScriptedAction::Kind::Undo;
  const Case cases[] = {
      {"a door closed after tick 5", Level5, {lateDoor}},
      {"a door closed as the clock starts, opened after tick 5", Level5, {startDoor, lateDoor}},
      {"a ticket, a drag taken back", Level3, {drag, undo, ticket}},
  };
  const ReplayLevelVerifier verifier(Levels);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelFile file;
    std::string error;
    ASSERT_TRUE(ReadLevelFile((Levels / ("Level_" + std::to_string(c.level + 1) + ".txt")).string(), file, error));
    SimSession session;
    ASSERT_TRUE(session.Load(file, error)) << error;
    const LevelRunRecorder recorder(session.Bus());
    const FileCharacterDefinitionSource characters(OFFBOARD_CONTENT_DIR);
    ConsumableFactory boosters(session.Bus(), session.Model(), session.Services().Resolve<IPassengerFactory>(),
                               characters, session.Services().Resolve<IGridEntityTickManager>());
    ScenarioOptions options;
    options.actions = c.actions;
    options.boosters = &boosters;
    const ScenarioOutcome played = RunScenario(session, options);
    ASSERT_EQ(played.status, ScenarioOutcome::Status::Finished) << played.message;
    ASSERT_EQ(recorder.Actions().size(), c.actions.size());
    for (size_t i = 0; i < c.actions.size(); ++i) EXPECT_EQ(recorder.Actions()[i].Tick, c.actions[i].tick) << i;

    const auto replayed = verifier.StarsEarned({c.level, recorder.Actions()}, error);
    ASSERT_TRUE(replayed.has_value()) << error;
    EXPECT_EQ(*replayed, static_cast<int>(played.result));
  }
}
