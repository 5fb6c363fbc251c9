// TutorialStepsJson: reads a TutorialSteps data asset. The asset is an
// object {"steps": [...]}; a step's fields are those of TutorialStep, its
// enumerations written by name ("FOCUS_OBJECT_1") or by value (1), cells as
// {"x": 3, "y": 4}. A field left out keeps TutorialStep's default. Anything
// else -- an unknown field or name, a value of the wrong type -- is refused
// with a TutorialStepsError naming the step and the field, so a damaged
// asset never half-runs.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "tutorial/TutorialStep.h"

class TutorialStepsError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace TutorialStepsJson {

TutorialSteps Read(const nlohmann::json& asset);

const char* Name(TutorialStepAction action);
const char* Name(TutorialStepCondition condition);

}  // namespace TutorialStepsJson
