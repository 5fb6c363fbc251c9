/*
 * Grades a run and keeps the entity lists behind the grade. ForMap collects the key characters who
 * left and those still on the grid, and the constructor takes the count from the first list and
 * grades it.
 */
#include "simulation/evaluation/EvaluationResults.h"

#include "simulation/grid/IMap.h"
#include "simulation/grid/IPassengerGridEntity.h"

// Members are initialised in the header's order, so the count is read before deboarded is moved
// from, and result_ comes last because it uses the three numbers.
EvaluationResults::EvaluationResults(std::vector<IGridEntity*> notDeboarded, std::vector<IGridEntity*> deboarded,
                                     int totalKeyCharacters, int requiredKeyCharacters)
    : deboardedCharactersCount_(static_cast<int>(deboarded.size())),
      totalKeyCharacters_(totalKeyCharacters),
      requiredKeyCharacters_(requiredKeyCharacters),
      notDeboarded_(std::move(notDeboarded)),
      deboarded_(std::move(deboarded)),
      result_(Grade(deboardedCharactersCount_, totalKeyCharacters_, requiredKeyCharacters_)) {}

Evaluation EvaluationResults::Grade(int deboarded, int total, int required) {
  if (deboarded < required) return Evaluation::FAILED;
  // With nobody out, this test also settles a level of total 0 before the division below. With
  // total 5 and required 1, two out give 0.4 and BAD, three give 0.6 and MEDIUM.
  if (deboarded == total) return Evaluation::GOOD;
  if (static_cast<float>(deboarded) / static_cast<float>(total) >= 0.5f) return Evaluation::MEDIUM;
  return Evaluation::BAD;
}

std::shared_ptr<EvaluationResults> EvaluationResults::ForMap(const IMap& map) {
  std::vector<IGridEntity*> deboarded;
  for (IGridEntity* entity : map.DeboardedEntities()) {
    if (entity->Values() && entity->Values()->IsKeyCharacter) deboarded.push_back(entity);
  }
  std::vector<IGridEntity*> left;
  for (IGridEntity* entity : map.GetCurrentGridEntities()) {
    if (IsKeyCharacterPassenger(entity)) left.push_back(entity);
  }
  return std::make_shared<EvaluationResults>(std::move(left), std::move(deboarded), map.TotalKeyCharacters(),
                                             map.Required());
}
