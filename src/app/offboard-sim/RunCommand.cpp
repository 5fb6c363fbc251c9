/*
 * Turns the arguments of `run` into scenario options, plays the level through RunScenario and maps
 * the outcome to an exit code. The grade and the trace go to standard output, messages about
 * refused or unended runs to standard error.
 */
#include <iostream>

#include "CommandSupport.h"
#include "Commands.h"
#include "composition/scenario/Scenario.h"
#include "composition/scenario/SimSession.h"

namespace Commands {

// Written by hand, so a change to the options or exit codes in Run must be repeated here.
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
    ScenarioOptions options;
    bool trace = false;
    // The callback returns true for an option it has used up, along with its value, and false for
    // an argument it does not know.
    const std::string level = CommandSupport::ParseLevel(args, [&](const std::string& arg, ArgumentCursor& cursor) {
      if (arg == "--swap") {
        // Only collected here, in the order given: "1,2:1,5" means from (1,2) to (1,5).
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
      } else {
        return false;
      }
      return true;
    });

    const auto opened = CommandSupport::Open(level);
    if (!opened) return 1;
    // Trace lines share the stream with the grade, which is why the grade is printed last.
    if (trace) options.trace = &std::cout;
    const ScenarioOutcome outcome = RunScenario(opened->session, options);
    // Neither a refused move nor an unended run prints a grade, so scripts should look at the exit
    // code first.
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
