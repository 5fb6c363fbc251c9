// The steps asset reader and the darkening's bands around the spotlights.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tutorial/DarkeningWithHoles.h"
#include "tutorial/TutorialStepsJson.h"

namespace {

using nlohmann::json;

// Enum fields accept a name or its number, also mixed in one list: the 5 among the actions reads
// as FOCUS_OBJECT_2 and the text box position 2 as NORTH. The empty second step shows the
// defaults.
TEST(TutorialStepsJson, ReadsNamesAndValuesAndLeavesOutFieldsAtTheirDefaults) {
  const TutorialSteps read = TutorialStepsJson::Read(json::parse(R"({"steps": [
    {"condition": "PLAYER_MOVE_ENTITY", "actions": ["FOCUS_OBJECT_1", 5, "UNBLOCK_SCREEN"], "message": "m",
     "target": "GridCell1_2", "target2": "b", "target3": "c", "textBoxPosition": 2,
     "acceptedMoves": [{"x": 4, "y": 1}], "forbiddenMoves": [{"x": -1, "y": 7}]},
    {}
  ]})"));
  ASSERT_EQ(read.steps.size(), 2u);
  const TutorialStep& move = read.steps[0];
  EXPECT_EQ(move.condition, TutorialStepCondition::PLAYER_MOVE_ENTITY);
  EXPECT_EQ(move.actions,
            (std::vector<TutorialStepAction>{TutorialStepAction::FOCUS_OBJECT_1, TutorialStepAction::FOCUS_OBJECT_2,
                                             TutorialStepAction::UNBLOCK_SCREEN}));
  EXPECT_EQ(move.message, "m");
  EXPECT_EQ(move.target, "GridCell1_2");
  EXPECT_EQ(move.target3, "c");
  EXPECT_EQ(move.textBoxPosition, TutorialStep::TextBoxPosition::NORTH);
  EXPECT_EQ(move.acceptedMoves, (std::vector<CellPosition>{{4, 1}}));
  EXPECT_EQ(move.forbiddenMoves, (std::vector<CellPosition>{{-1, 7}}));
  const TutorialStep& defaults = read.steps[1];
  EXPECT_EQ(defaults.condition, TutorialStepCondition::TAP);
  EXPECT_TRUE(defaults.actions.empty());
  EXPECT_TRUE(defaults.message.empty());
  EXPECT_EQ(defaults.textBoxPosition, TutorialStep::TextBoxPosition::SOUTH);
}

// A damaged asset is refused as a whole, naming the step and the field.
TEST(TutorialStepsJson, ADamagedAssetIsRefusedNamingWhere) {
  // `error` is only a part of the expected message, so the wording around it may change without
  // breaking the test.
  struct Case {
    const char* asset;
    const char* error;
  };
  // Every asset is valid JSON and has one thing wrong, so the refusal comes from the reader and
  // not from the parser. Positions count from zero: in the asset with an empty step before the bad
  // one, the error names steps[1].
  const Case cases[] = {
      {R"([])", "expected an object"},
      {R"({"stepz": []})", "stepz: no such field"},
      {R"({})", "steps: expected a list of steps"},
      {R"({"steps": [3]})", "steps[0]: expected an object"},
      {R"({"steps": [{"condition": "SWIPE"}]})", "steps[0].condition: unknown name \"SWIPE\""},
      {R"({"steps": [{}, {"condition": 9}]})", "steps[1].condition: unknown value 9"},
      {R"({"steps": [{"actions": ["PAUSE", 1.5]}]})", "steps[0].actions[1]: expected a name or an integer"},
      {R"({"steps": [{"actions": "PAUSE"}]})", "steps[0].actions: expected a list of actions"},
      {R"({"steps": [{"message": 4}]})", "steps[0].message: expected a string"},
      {R"({"steps": [{"textBoxPosition": "WEST"}]})", "steps[0].textBoxPosition: unknown name \"WEST\""},
      {R"({"steps": [{"acceptedMoves": [{"x": 1}]}]})", "steps[0].acceptedMoves[0]: expected {\"x\""},
      {R"({"steps": [{"forbiddenMoves": [{"x": 1, "y": 9999999999}]}]})",
       "steps[0].forbiddenMoves[0]: beyond a 32-bit integer"},
      {R"({"steps": [{"targt": "Start"}]})", "steps[0].targt: no such field"},
  };
  for (const Case& c : cases) {
    // Only TutorialStepsError is caught. Any other exception type fails the test, which holds the
    // reader to its one kind of error.
    try {
      TutorialStepsJson::Read(json::parse(c.asset));
      ADD_FAILURE() << c.asset << " was read";
    } catch (const TutorialStepsError& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << c.asset << ": " << error.what();
    }
  }
}

// Adds the sizes without regard to overlaps, so shared area counts twice; the total proves exact
// cover only together with the Overlap checks.
float Area(const std::vector<engine::Rect>& rects) {
  float area = 0.0f;
  for (const auto& r : rects) area += r.width * r.height;
  return area;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one from x 0
// to 10 and one from 10 to 20 are apart, as neighbouring bands must be.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// The bands cover exactly the area outside the holes: their sizes add up to
// it, none overlaps another or a hole.
TEST(DarkeningWithHoles, BandsCoverTheAreaOutsideTheHolesExactly) {
  const engine::Rect area{0, 0, 100, 200};
  struct Case {
    const char* name;
    std::vector<engine::Rect> holes;
    float uncovered;
  };
  // Only the part of a hole inside the area counts, and shared parts count once. The hole at 80,
  // -10 keeps 20 by 20 of its 40 by 30, so 400 is taken off. The two overlapping holes have 1600
  // each and share 20 by 20, so 2800 is taken off and 17200 is left.
  const std::vector<Case> cases = {
      {"no hole", {}, 20000.0f},
      {"one inside", {{10, 20, 30, 40}}, 20000.0f - 1200.0f},
      {"one reaching out of the area", {{80, -10, 40, 30}}, 20000.0f - 400.0f},
      {"two overlapping", {{10, 10, 40, 40}, {30, 30, 40, 40}}, 20000.0f - (1600.0f * 2 - 400.0f)},
      {"three side by side", {{0, 50, 20, 20}, {40, 50, 20, 20}, {80, 55, 20, 20}}, 20000.0f - 1200.0f},
      {"covering all", {{-5, -5, 200, 300}}, 0.0f},
  };
  for (const Case& c : cases) {
    const auto bands = DarkeningWithHoles::Subtract(area, c.holes);
    EXPECT_FLOAT_EQ(Area(bands), c.uncovered) << c.name;
    for (size_t i = 0; i < bands.size(); ++i) {
      // A band without width would add nothing to the sum and go unnoticed there.
      EXPECT_GT(bands[i].width, 0.0f) << c.name;
      for (const auto& hole : c.holes) EXPECT_FALSE(Overlap(bands[i], hole)) << c.name;
      // Starting at i + 1 checks each pair once and never a band against itself.
      for (size_t j = i + 1; j < bands.size(); ++j) EXPECT_FALSE(Overlap(bands[i], bands[j])) << c.name;
    }
  }
}

}  // namespace
