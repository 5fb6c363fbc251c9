/*
 * Tries combinations of starting drags on one level by brute force and collects those that pass. A
 * probe session applies the fixed drags and lists the candidates; then a recursive search runs
 * each combination, with the wanted door choices, in a newly loaded session. The shared run
 * counter stops the recursion at maxRuns, and the passing attempts are sorted at the end.
 */
#include "SolveSearch.h"

#include <algorithm>
#include <functional>

#include "signals/GameFlowSignals.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IPassengerGridEntity.h"
#include "simulation/grid/PassengerSeatTile.h"

namespace {

// Every drag the level allows at its start: a non-key passenger onto another
// non-key passenger (each pair once) or onto a free seat or aisle cell.
std::vector<ScriptedSwap> CandidateDrags(SimSession& session) {
  IMap& map = session.ActiveMap();
  std::vector<ScriptedSwap> drags;
  for (IGridEntity* entity : map.GetCurrentGridEntities()) {
    if (!IsPassenger(entity) || entity->Values()->IsKeyCharacter) continue;
    const CellPosition from = entity->GridPosition();
    for (std::int32_t x = 0; x < map.SizeX(); ++x) {
      for (std::int32_t y = 0; y < map.SizeY(); ++y) {
        const CellPosition to{x, y};
        if (to == from) continue;
        IMapTile* tile = map.GetGridField(to);
        IGridEntity* occupant = tile->ActiveEntity();
        if (occupant) {
          // Each pair of passengers is met from both sides, and only the side whose target lies
          // later, by x and then y, is kept: (1,2) onto (1,3) is listed, (1,3) onto (1,2) is not.
          const bool laterInOrder = to.x > from.x || (to.x == from.x && to.y > from.y);
          if (IsPassenger(occupant) && !occupant->Values()->IsKeyCharacter && laterInOrder) drags.push_back({from, to});
        } else if (dynamic_cast<PassengerSeatTile*>(tile) || dynamic_cast<GangwayMapTile*>(tile)) {
          drags.push_back({from, to});
        }
      }
    }
  }
  return drags;
}

}  // namespace

std::string DragText(const ScriptedSwap& swap) {
  return std::to_string(swap.from.x) + "," + std::to_string(swap.from.y) + ":" + std::to_string(swap.to.x) + "," +
         std::to_string(swap.to.y);
}

std::optional<SolveResult> SolveLevel(const LevelFile& file, const SolveOptions& options, std::string& refusal) {
  std::vector<ScriptedSwap> drags;
  {
    SimSession probe;
    std::string error;
    if (!probe.Load(file, error)) {
      refusal = error;
      return std::nullopt;
    }
    probe.Bus().Fire(GameFlowSignals::StartSwapMode{});
    for (const ScriptedSwap& swap : options.after) {
      if (auto refused = ApplySwap(probe, swap)) {
        refusal = "--after " + DragText(swap) + ": " + *refused;
        return std::nullopt;
      }
    }
    // Listed after the fixed drags, so the cells match the board they leave behind. The list holds
    // only cell positions and therefore outlives the probe. It is not renewed as the search adds
    // drags.
    drags = CandidateDrags(probe);
  }
  // Starts with one empty choice, meaning no door is closed; with doors set there are three
  // choices and so three runs per combination.
  std::vector<std::vector<DoorControlDoor>> doorChoices = {{}};
  if (options.doors) doorChoices.insert(doorChoices.end(), {{DoorControlDoor::UP}, {DoorControlDoor::DOWN}});

  SolveResult result;
  std::vector<ScriptedSwap> current = options.after;
  // Depth-first over drag sequences; a refused sequence is skipped.
  std::function<void(size_t)> search = [&](size_t first) {
    for (const auto& closes : doorChoices) {
      if (result.runs >= options.maxRuns) return;
      SimSession session;
      std::string error;
      session.Load(file, error);
      ScenarioOptions run;
      run.swaps = current;
      run.closes = closes;
      // Refused sequences count as runs too, so maxRuns limits the work done and not the number of
      // valid attempts.
      ++result.runs;
      SolveAttempt attempt{current, closes, RunScenario(session, run)};
      if (attempt.outcome.status == ScenarioOutcome::Status::Finished && attempt.outcome.result != Evaluation::FAILED) {
        result.passes.push_back(std::move(attempt));
      }
    }
    // Only drags added to the fixed ones count towards depth. The test follows the runs, so depth
    // 0 still tries the fixed drags alone.
    if (static_cast<int>(current.size() - options.after.size()) >= options.depth) return;
    for (size_t i = first; i < drags.size() && result.runs < options.maxRuns; ++i) {
      current.push_back(drags[i]);
      // Going on from i + 1 gives each set of drags once, in list order. Three candidates at depth
      // 2 give 7 sets: none, 0, 0+1, 0+2, 1, 1+2 and 2.
      search(i + 1);
      current.pop_back();
    }
  };
  search(0);
  // Reaching maxRuns exactly counts as incomplete, even if that run happened to be the last one.
  result.complete = result.runs < options.maxRuns;

  // The sort is stable, so attempts equal in grade, ticks and swaps stay in the order the search
  // found them.
  std::stable_sort(result.passes.begin(), result.passes.end(), [](const SolveAttempt& a, const SolveAttempt& b) {
    if (a.outcome.result != b.outcome.result) return a.outcome.result > b.outcome.result;
    if (a.outcome.ticks != b.outcome.ticks) return a.outcome.ticks < b.outcome.ticks;
    return a.outcome.usedSwaps < b.outcome.usedSwaps;
  });
  return result;
}
