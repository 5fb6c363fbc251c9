#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "CommandSupport.h"
#include "Commands.h"
#include "SolveSearch.h"

namespace Commands {

const char* const SolveUsage =
    "usage: offboard-sim solve LEVEL [--after X1,Y1:X2,Y2]... [--depth N] [--limit N] [--max-runs N] [--doors]\n"
    "  --after applies the given drags first (to search on from a partial solution).\n"
    "  tries every combination of up to --depth drags (default 1) that the level allows,\n"
    "  with --doors also every door button closed, and prints the combinations that pass,\n"
    "  best grade, shortest run and fewest swaps first, as JSON lines; at most --limit (default 10).\n"
    "  Stops after --max-runs runs (default 200000).\n";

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

    const auto opened = CommandSupport::Open(level);
    if (!opened) return 1;
    SolveOptions options;
    options.after = prefix;
    options.depth = depth;
    options.maxRuns = maxRuns;
    options.doors = doors;
    std::string refusal;
    const auto solved = SolveLevel(opened->file, options, refusal);
    if (!solved) throw UsageError(refusal);
    const std::vector<SolveAttempt>& passes = solved->passes;
    const int runs = solved->runs;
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
    summary["complete"] = solved->complete;
    std::cout << summary.dump() << "\n";
    return 0;
  });
}

}  // namespace Commands
