// EvaluationResults: the grade of a run from the key characters alone:
// fewer out than required fails; all of the level's key characters out is
// GOOD; at least half (as a 32-bit float ratio) MEDIUM; otherwise BAD.
#pragma once

#include <memory>

#include "simulation/evaluation/IEvaluationResults.h"

class IMap;

class EvaluationResults final : public IEvaluationResults {
 public:
  EvaluationResults(std::vector<IGridEntity*> notDeboarded, std::vector<IGridEntity*> deboarded, int totalKeyCharacters,
                    int requiredKeyCharacters);

  // The results of a played map: its deboarded key characters in the order
  // they left, the key-character passengers still on the grid, its total
  // and its Required.
  static std::shared_ptr<EvaluationResults> ForMap(const IMap& map);
  static Evaluation Grade(int deboarded, int total, int required);

  int DeboardedCharactersCount() const override { return deboardedCharactersCount_; }
  bool FirstTime() const override { return firstTime_; }
  void SetFirstTime(bool firstTime) override { firstTime_ = firstTime; }
  int TotalKeyCharacters() const override { return totalKeyCharacters_; }
  int RequiredKeyCharacters() const { return requiredKeyCharacters_; }
  const std::vector<IGridEntity*>& NotDeboardedCharactersList() const override { return notDeboarded_; }
  const std::vector<IGridEntity*>& DeboardedCharactersList() const { return deboarded_; }
  Evaluation Result() const override { return result_; }

 private:
  int deboardedCharactersCount_;
  int totalKeyCharacters_;
  int requiredKeyCharacters_;
  bool firstTime_ = false;
  std::vector<IGridEntity*> notDeboarded_;
  std::vector<IGridEntity*> deboarded_;
  Evaluation result_;
};
