#include <iostream>

#include "CommandSupport.h"
#include "Commands.h"
#include "Scenario.h"
#include "SimSession.h"

namespace Commands {

const char* const RunUsage =
    "usage: offboard-sim run LEVEL [--swap X1,Y1:X2,Y2]... [--close up|down]... [--max-ticks N] [--trace]\n"
    "  --swap X1,Y1:X2,Y2  drag the passenger on (X1,Y1) and drop it on (X2,Y2); applied in order\n"
    "  --close up|down     press that door button (after all swaps; each close costs a swap)\n"
    "  --max-ticks N       give up after N ticks (default 1000; exit 1)\n"
    "  --trace             print one JSON line per simulation tick\n"
    "The last line is the grade as JSON. Exit 0 when the run ended, 1 for a faulty level or a run\n"
    "that did not end, 2 for a usage error or a refused move.\n";

int Run(const std::vector<std::string>& args) {
  return CommandSupport::WithUsage("run", RunUsage, [&] {
    ArgumentCursor cursor(args);
    std::string level;
    ScenarioOptions options;
    bool trace = false;
    while (!cursor.Done()) {
      const std::string& arg = cursor.Next();
      if (CommandSupport::IsHelp(arg)) {
        std::cout << RunUsage;
        return 0;
      } else if (arg == "--swap") {
        auto [from, to] = ParseCellPair(cursor.ValueOf(arg), arg);
        options.swaps.push_back({from, to});
      } else if (arg == "--close") {
        const std::string& door = cursor.ValueOf(arg);
        if (door == "up") {
          options.closes.push_back(DoorControlDoor::UP);
        } else if (door == "down") {
          options.closes.push_back(DoorControlDoor::DOWN);
        } else {
          throw UsageError("--close expects up or down, not '" + door + "'");
        }
      } else if (arg == "--max-ticks") {
        options.maxTicks = ParseCount(cursor.ValueOf(arg), arg);
      } else if (arg == "--trace") {
        trace = true;
      } else if (!arg.empty() && arg[0] == '-') {
        throw UsageError("unknown option '" + arg + "'");
      } else if (level.empty()) {
        level = arg;
      } else {
        throw UsageError("only one LEVEL may be given");
      }
    }
    if (level.empty()) throw UsageError("LEVEL is missing");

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
    if (trace) options.trace = &std::cout;
    const ScenarioOutcome outcome = RunScenario(session, options);
    if (outcome.status == ScenarioOutcome::Status::Refused) {
      std::cerr << "offboard-sim run: " << outcome.message << "\n";
      return 2;
    }
    if (outcome.status == ScenarioOutcome::Status::NotEnded) {
      std::cerr << "offboard-sim run: " << outcome.message << "\n";
      return 1;
    }
    std::cout << ResultLine(outcome) << "\n";
    return 0;
  });
}

}  // namespace Commands
