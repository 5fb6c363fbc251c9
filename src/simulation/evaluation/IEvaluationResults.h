/*
 * Presents the outcome of a run, its grade, counts and those left behind, as read-only apart from
 * a first-time flag the caller can set.
 */
#pragma once

#include <vector>

#include "simulation/evaluation/Evaluation.h"

class IGridEntity;

class IEvaluationResults {
 public:
  virtual ~IEvaluationResults() = default;
  virtual int DeboardedCharactersCount() const = 0;
  virtual bool FirstTime() const = 0;
  virtual void SetFirstTime(bool firstTime) = 0;
  virtual int TotalKeyCharacters() const = 0;
  virtual const std::vector<IGridEntity*>& NotDeboardedCharactersList() const = 0;
  virtual Evaluation Result() const = 0;
};
