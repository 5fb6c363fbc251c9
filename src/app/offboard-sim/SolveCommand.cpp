#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CommandSupport.h"
#include "Commands.h"
#include "Scenario.h"
#include "SimSession.h"
#include "signals/GameFlowSignals.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IPassengerGridEntity.h"
#include "simulation/grid/PassengerSeatTile.h"

namespace Commands {

const char* const SolveUsage =
    "usage: offboard-sim solve LEVEL [--after X1,Y1:X2,Y2]... [--depth N] [--limit N] [--max-runs N] [--doors]\n"
    "  --after applies the given drags first (to search on from a partial solution).\n"
    "  tries every combination of up to --depth drags (default 1) that the level allows,\n"
    "  with --doors also every door button closed, and prints the combinations that pass,\n"
    "  best grade, shortest run and fewest swaps first, as JSON lines; at most --limit (default 10).\n"
    "  Stops after --max-runs runs (default 200000).\n";

namespace {

struct Attempt {
  std::vector<ScriptedSwap> swaps;
  std::vector<DoorControlDoor> closes;
  ScenarioOutcome outcome;
};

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

std::string DragText(const ScriptedSwap& swap) {
  return std::to_string(swap.from.x) + "," + std::to_string(swap.from.y) + ":" + std::to_string(swap.to.x) + "," +
         std::to_string(swap.to.y);
}

}  // namespace

int Solve(const std::vector<std::string>& args) {
  return CommandSupport::WithUsage("solve", SolveUsage, [&] {
    int depth = 1;
    int limit = 10;
    int maxRuns = 200000;
    bool doors = false;
    std::vector<ScriptedSwap> prefix;
    const std::string level = CommandSupport::ParseLevel(args, [&](const std::string& arg, ArgumentCursor& cursor) {
      if (arg == "--depth") {
        depth = ParseCount(cursor.ValueOf(arg), arg);
      } else if (arg == "--limit") {
        limit = ParseCount(cursor.ValueOf(arg), arg);
      } else if (arg == "--max-runs") {
        maxRuns = ParseCount(cursor.ValueOf(arg), arg);
      } else if (arg == "--after") {
        auto [from, to] = ParseCellPair(cursor.ValueOf(arg), arg);
        prefix.push_back({from, to});
      } else if (arg == "--doors") {
        doors = true;
      } else {
        return false;
      }
      return true;
    });

    LevelFile file;
    std::vector<ScriptedSwap> drags;
    {
      const auto opened = CommandSupport::Open(level);
      if (!opened) return 1;
      file = opened->file;
      SimSession& probe = opened->session;
      probe.Bus().Fire(GameFlowSignals::StartSwapMode{});
      for (const ScriptedSwap& swap : prefix) {
        if (auto refusal = ApplySwap(probe, swap)) throw UsageError("--after " + DragText(swap) + ": " + *refusal);
      }
      drags = CandidateDrags(probe);
    }
    std::vector<std::vector<DoorControlDoor>> doorChoices = {{}};
    if (doors) doorChoices.insert(doorChoices.end(), {{DoorControlDoor::UP}, {DoorControlDoor::DOWN}});

    std::vector<Attempt> passes;
    int runs = 0;
    std::vector<ScriptedSwap> current = prefix;
    // Depth-first over drag sequences; a refused sequence is skipped.
    std::function<void(size_t)> search = [&](size_t first) {
      for (const auto& closes : doorChoices) {
        if (runs >= maxRuns) return;
        SimSession session;
        std::string error;
        session.Load(file, error);
        ScenarioOptions options;
        options.swaps = current;
        options.closes = closes;
        ++runs;
        Attempt attempt{current, closes, RunScenario(session, options)};
        if (attempt.outcome.status == ScenarioOutcome::Status::Finished &&
            attempt.outcome.result != Evaluation::FAILED) {
          passes.push_back(std::move(attempt));
        }
      }
      if (static_cast<int>(current.size() - prefix.size()) >= depth) return;
      for (size_t i = first; i < drags.size() && runs < maxRuns; ++i) {
        current.push_back(drags[i]);
        search(i + 1);
        current.pop_back();
      }
    };
    search(0);

    std::stable_sort(passes.begin(), passes.end(), [](const Attempt& a, const Attempt& b) {
      if (a.outcome.result != b.outcome.result) return a.outcome.result > b.outcome.result;
      if (a.outcome.ticks != b.outcome.ticks) return a.outcome.ticks < b.outcome.ticks;
      return a.outcome.usedSwaps < b.outcome.usedSwaps;
    });
    for (int i = 0; i < std::min<int>(limit, static_cast<int>(passes.size())); ++i) {
      nlohmann::ordered_json line;
      line["swaps"] = nlohmann::ordered_json::array();
      for (const auto& swap : passes[i].swaps) line["swaps"].push_back(DragText(swap));
      line["close"] = nlohmann::ordered_json::array();
      for (auto door : passes[i].closes) line["close"].push_back(door == DoorControlDoor::UP ? "up" : "down");
      line["grade"] = nlohmann::ordered_json::parse(ResultLine(passes[i].outcome));
      std::cout << line.dump() << "\n";
    }
    nlohmann::ordered_json summary;
    summary["runs"] = runs;
    summary["passing"] = passes.size();
    summary["complete"] = runs < maxRuns;
    std::cout << summary.dump() << "\n";
    return 0;
  });
}

}  // namespace Commands
