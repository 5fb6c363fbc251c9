/*
 * Looks up one route in a loaded level and prints it as a line of JSON. The cells are parsed
 * first, the level is opened next, and only then can they be checked against the grid's size. The
 * route comes from the session's own path finder, and finding none is a valid result with exit
 * code 0.
 */
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "CommandSupport.h"
#include "Commands.h"
#include "composition/scenario/Scenario.h"
#include "composition/scenario/SimSession.h"
#include "simulation/grid/IMap.h"
#include "simulation/paths/IPathFinder.h"

namespace Commands {

const char* const PathUsage =
    "usage: offboard-sim path LEVEL --from X,Y [--to X,Y]\n"
    "  prints GetPath from --from to --to, or without --to the path to the closest open exit,\n"
    "  as {\"points\":[[x,y],...],\"cost\":N}; {\"points\":null} when there is none.\n"
    "Exit 0 when a route was looked up, 1 for a faulty level, 2 for a usage error or a cell outside the grid.\n";

int Path(const std::vector<std::string>& args) {
  return CommandSupport::WithUsage("path", PathUsage, [&] {
    std::optional<CellPosition> from;
    std::optional<CellPosition> to;
    const std::string level = CommandSupport::ParseLevel(args, [&](const std::string& arg, ArgumentCursor& cursor) {
      if (arg == "--from") {
        from = ParseCell(cursor.ValueOf(arg), arg);
      } else if (arg == "--to") {
        to = ParseCell(cursor.ValueOf(arg), arg);
      } else {
        // Hands the argument back to ParseLevels, which takes it as LEVEL or rejects it as an
        // unknown option.
        return false;
      }
      return true;
    });
    if (!from) throw UsageError("--from is missing");

    const auto opened = CommandSupport::Open(level);
    if (!opened) return 1;
    SimSession& session = opened->session;
    const IMap& map = session.ActiveMap();
    // Checks both cells in one loop; an absent --to is skipped. On a 6 x 10 grid counted from 0,
    // the cell 6,0 would be refused.
    for (const auto& [option, cell] : {std::pair{"--from", from}, std::pair{"--to", to}}) {
      if (cell && !map.GetGridField(*cell)) {
        std::cerr << "offboard-sim path: " << option << " " << DescribeCell(*cell) << " lies outside the "
                  << map.SizeX() << " x " << map.SizeY() << " grid\n";
        return 2;
      }
    }
    auto& finder = session.Services().Resolve<IPathFinder>();
    const auto path = to ? finder.GetPath(ToVector(*from), ToVector(*to))
                         : finder.GetPathToClosestExit(ToVector(*from), session.ActiveMap().GetExits(false));
    nlohmann::ordered_json out;
    // Without a route only "points" is written, as null, and "cost" is left out.
    if (!path) {
      out["points"] = nullptr;
    } else {
      // Made an array up front, so a route without points prints [] and stays distinct from null.
      out["points"] = nlohmann::ordered_json::array();
      for (const engine::Vector2& point : path->PathPoints()) {
        const CellPosition cell = ToCell(point);
        out["points"].push_back({cell.x, cell.y});
      }
      out["cost"] = path->PathCost();
    }
    std::cout << out.dump() << "\n";
    return 0;
  });
}

}  // namespace Commands
