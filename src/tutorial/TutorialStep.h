// TutorialStep and TutorialSteps: the authored data of the tutorial levels.
// A step begins with its actions, shows its message and ends by its
// condition; TutorialSteps lists the steps of one tutorial level in order.
// The assets are read by TutorialStepsJson.
#pragma once

#include <string>
#include <vector>

#include "simulation/grid/CellPosition.h"

enum class TutorialStepAction : int {
  BLOCK_SCREEN = 0,
  FOCUS_OBJECT_1 = 1,
  PAUSE = 2,
  PLAY = 3,
  HIDE_SPOTLIGHT = 4,
  FOCUS_OBJECT_2 = 5,
  DARKEN_SCREEN = 6,
  UNBLOCK_SCREEN = 7,
  FOCUS_OBJECT_3 = 8,
};

enum class TutorialStepCondition : int {
  TAP = 0,
  START_SIMULATION = 1,
  PLAYER_MOVE_ENTITY = 2,
  END = 3,
  ENTITY_MOVE = 4,
};

struct TutorialStep {
  enum class TextBoxPosition : int { SOUTH = 0, CENTER = 1, NORTH = 2 };

  TutorialStepCondition condition = TutorialStepCondition::TAP;
  std::vector<TutorialStepAction> actions;
  std::string message;  // a term key; empty: no message box
  std::string target;   // followed by spotlight 1
  std::string target2;  // spotlight 2
  std::string target3;  // spotlight 3
  TextBoxPosition textBoxPosition = TextBoxPosition::SOUTH;
  std::vector<CellPosition> acceptedMoves;   // cells a watched move may end on
  std::vector<CellPosition> forbiddenMoves;  // cells it must not end on
};

struct TutorialSteps {
  std::vector<TutorialStep> steps;
};
