#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "CommandSupport.h"
#include "Commands.h"
#include "SimSession.h"
#include "simulation/grid/IMap.h"
#include "simulation/paths/IPathFinder.h"

namespace Commands {

const char* const PathUsage =
    "usage: offboard-sim path LEVEL --from X,Y [--to X,Y]\n"
    "  prints GetPath from --from to --to, or without --to the path to the closest open exit,\n"
    "  as {\"points\":[[x,y],...],\"cost\":N}; {\"points\":null} when there is none.\n";

int Path(const std::vector<std::string>& args) {
  return CommandSupport::WithUsage("path", PathUsage, [&] {
    ArgumentCursor cursor(args);
    std::string level;
    std::optional<CellPosition> from;
    std::optional<CellPosition> to;
    while (!cursor.Done()) {
      const std::string& arg = cursor.Next();
      if (CommandSupport::IsHelp(arg)) {
        std::cout << PathUsage;
        return 0;
      } else if (arg == "--from") {
        from = ParseCell(cursor.ValueOf(arg), arg);
      } else if (arg == "--to") {
        to = ParseCell(cursor.ValueOf(arg), arg);
      } else if (!arg.empty() && arg[0] == '-') {
        throw UsageError("unknown option '" + arg + "'");
      } else if (level.empty()) {
        level = arg;
      } else {
        throw UsageError("only one LEVEL may be given");
      }
    }
    if (level.empty()) throw UsageError("LEVEL is missing");
    if (!from) throw UsageError("--from is missing");

    LevelFile file;
    std::string error;
    if (!ReadLevelFile(level, file, error)) {
      std::cerr << file.name << ": " << error << "\n";
      return 1;
    }
    SimSession session;
    if (!session.Load(file, error)) {
      std::cerr << file.name << ": " << error << "\n";
      return 1;
    }
    auto& finder = session.Services().Resolve<IPathFinder>();
    const auto path = to ? finder.GetPath(ToVector(*from), ToVector(*to))
                         : finder.GetPathToClosestExit(ToVector(*from), session.ActiveMap().GetExits(false));
    nlohmann::ordered_json out;
    if (!path) {
      out["points"] = nullptr;
    } else {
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
