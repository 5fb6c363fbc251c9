// The ten tutorial levels and their steps as authored: each level passes the
// level check, is won by the moves its steps accept (the simulation proves
// it through offboard-sim) and lost without them, and every step has a way
// on for the player.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "support/ToolRunner.h"
#include "tutorial/ITutorialService.h"
#include "tutorial/TutorialStepsJson.h"

namespace {

using nlohmann::json;

const std::string Content = std::string(OFFBOARD_SOURCE_DIR) + "/content/";

json ReadJson(const std::string& file) { return json::parse(std::ifstream(Content + file)); }

std::string LevelFile(int n) { return Content + "Tutorial_" + std::to_string(n) + ".txt"; }

TutorialSteps StepsOf(int n) {
  return TutorialStepsJson::Read(ReadJson("Assets/Data/Tutorial/TutorialSteps_" + std::to_string(n) + ".json"));
}

json Grade(const std::vector<std::string>& moves, int n) {
  std::vector<std::string> args{"run", LevelFile(n)};
  args.insert(args.end(), moves.begin(), moves.end());
  const testsupport::ToolResult result = testsupport::RunTool(args);
  EXPECT_EQ(result.exitCode, 0) << "Tutorial_" << n << "\n" << result.out;
  const auto last = result.out.rfind('{');
  return last == std::string::npos ? json() : json::parse(result.out.substr(last));
}

CellPosition Cell(const std::string& text) {
  const auto comma = text.find(',');
  return {std::stoi(text.substr(0, comma)), std::stoi(text.substr(comma + 1))};
}

bool Has(const TutorialStep& step, TutorialStepAction action) {
  return std::find(step.actions.begin(), step.actions.end(), action) != step.actions.end();
}

TEST(TutorialContent, EveryLevelPassesTheCheck) {
  std::vector<std::string> args{"check"};
  for (int n = 1; n <= ITutorialService::MAX_TUTORIALS; ++n) args.push_back(LevelFile(n));
  const testsupport::ToolResult check = testsupport::RunTool(args);
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_EQ(check.out.find("warning"), std::string::npos) << check.out;
}

// The winning moves are exactly the drags the move steps watch for, in their
// order (from the lit passenger onto an accepted cell) and the doors a step
// lights; with them the run passes, without them it fails.
TEST(TutorialContent, EveryLevelIsWonByTheMovesItsStepsAcceptAndLostWithoutThem) {
  const json solutions = ReadJson("Assets/Data/Tutorial/solutions.json");
  for (int n = 1; n <= ITutorialService::MAX_TUTORIALS; ++n) {
    const std::string name = "Tutorial_" + std::to_string(n);
    ASSERT_TRUE(solutions.contains(name)) << name;
    const TutorialSteps steps = StepsOf(n);
    std::vector<const TutorialStep*> moves;
    std::vector<std::string> doors;
    for (const TutorialStep& step : steps.steps) {
      if (step.condition == TutorialStepCondition::PLAYER_MOVE_ENTITY) moves.push_back(&step);
      if (step.condition == TutorialStepCondition::TAP && Has(step, TutorialStepAction::FOCUS_OBJECT_1)) {
        if (step.target.ends_with("DoorUp")) doors.push_back("up");
        if (step.target.ends_with("DoorDown")) doors.push_back("down");
      }
    }
    const auto& swaps = solutions[name]["swaps"];
    ASSERT_EQ(swaps.size(), moves.size()) << name;
    std::vector<std::string> args;
    for (size_t i = 0; i < moves.size(); ++i) {
      const std::string swap = swaps[i];
      const CellPosition from = Cell(swap.substr(0, swap.find(':')));
      const CellPosition to = Cell(swap.substr(swap.find(':') + 1));
      EXPECT_EQ(moves[i]->target, "GridCell" + std::to_string(from.x) + "_" + std::to_string(from.y)) << name;
      EXPECT_NE(std::find(moves[i]->acceptedMoves.begin(), moves[i]->acceptedMoves.end(), to),
                moves[i]->acceptedMoves.end())
          << name << " " << swap;
      args.insert(args.end(), {"--swap", swap});
    }
    EXPECT_EQ(solutions[name]["close"].get<std::vector<std::string>>(), doors) << name;
    for (const auto& door : doors) args.insert(args.end(), {"--close", door});
    EXPECT_NE(Grade(args, n)["result"], "FAILED") << name;
    EXPECT_EQ(Grade({}, n)["result"], "FAILED") << name << " is won without doing what it teaches";
  }
}

// The player is never stuck: a move step opens a hole (or the screen); the
// simulation is started once, before anything that needs a run; a paused
// clock waits on a tap and is started again; the level's last step waits
// for its end; every message is translated.
TEST(TutorialContent, EveryStepHasAWayOnAndEveryMessageATranslation) {
  const json texts = ReadJson("Localization/en.json");
  for (int n = 1; n <= ITutorialService::MAX_TUTORIALS; ++n) {
    const TutorialSteps steps = StepsOf(n);
    ASSERT_FALSE(steps.steps.empty()) << n;
    bool started = false;
    bool paused = false;
    for (size_t i = 0; i < steps.steps.size(); ++i) {
      const TutorialStep& step = steps.steps[i];
      const std::string where = "Tutorial_" + std::to_string(n) + " step " + std::to_string(i);
      if (!step.message.empty()) {
        EXPECT_TRUE(texts.contains(step.message)) << where << ": " << step.message;
      }
      if (Has(step, TutorialStepAction::PAUSE)) paused = true;
      if (Has(step, TutorialStepAction::PLAY)) paused = false;
      switch (step.condition) {
        case TutorialStepCondition::PLAYER_MOVE_ENTITY:
          EXPECT_FALSE(started) << where << ": a move in the simulation";
          EXPECT_TRUE(Has(step, TutorialStepAction::FOCUS_OBJECT_1) || Has(step, TutorialStepAction::UNBLOCK_SCREEN))
              << where << ": the board stays blocked";
          EXPECT_FALSE(step.acceptedMoves.empty()) << where;
          break;
        case TutorialStepCondition::START_SIMULATION:
          EXPECT_FALSE(started) << where << ": started twice";
          started = true;
          break;
        case TutorialStepCondition::ENTITY_MOVE:
          EXPECT_TRUE(started && !paused) << where << ": nobody walks";
          break;
        case TutorialStepCondition::END:
          EXPECT_TRUE(started && !paused) << where << ": the run cannot end";
          EXPECT_EQ(i + 1, steps.steps.size()) << where << ": steps after the end";
          break;
        case TutorialStepCondition::TAP:
          break;
      }
    }
    EXPECT_TRUE(started) << n;
    EXPECT_EQ(steps.steps.back().condition, TutorialStepCondition::END) << n;
  }
  // The overlay lists the ten assets by tutorial index.
  const json overlay = ReadJson("UI/TutorialOverlay.prefab");
  const json& tutorials = overlay["root"]["components"][1]["tutorials"];
  ASSERT_EQ(tutorials.size(), static_cast<size_t>(ITutorialService::MAX_TUTORIALS));
  for (int n = 1; n <= ITutorialService::MAX_TUTORIALS; ++n) {
    EXPECT_EQ(tutorials[n - 1]["asset"], "Assets/Data/Tutorial/TutorialSteps_" + std::to_string(n) + ".json");
  }
}

}  // namespace
