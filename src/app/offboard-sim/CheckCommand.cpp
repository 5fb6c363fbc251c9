/*
 * Reviews the levels named on the command line and prints what is wrong with them to stdout. A
 * level that fails to open or has errors turns the exit code to 1, yet the walk goes on, so one
 * call reports on the whole list. Warnings alone leave the code at 0.
 */
#include <iostream>

#include "CommandSupport.h"
#include "Commands.h"
#include "composition/scenario/SimSession.h"
#include "simulation/level/LevelReview.h"

namespace Commands {

const char* const CheckUsage =
    "usage: offboard-sim check LEVEL...\n"
    "  reads each level and prints its errors (exit 1 if any) and warnings.\n"
    "  Errors: a level that cannot be read or built, a run that can never end (no exit left\n"
    "  once the walls and the aisle are laid), a view key that is not a passenger kind.\n"
    "  Warnings: Required above the number of key characters, passengers on walls or exits,\n"
    "  two passengers listed at one cell, an exit covered by a wall or an aisle cell.\n";

// Needs a session that already holds a loaded level; the review's warnings are dropped.
std::vector<std::string> LevelErrors(SimSession& session) {
  return LevelReview::Review(session.Config(), session.ActiveMap()).errors;
}

int Check(const std::vector<std::string>& args) {
  return CommandSupport::WithUsage("check", CheckUsage, [&] {
    bool failed = false;
    for (const std::string& level : CommandSupport::ParseLevels(args, true)) {
      // Faults in opening go to stdout with this label, so they read like the review's own lines:
      // "name: error: ...".
      const auto opened = CommandSupport::Open(level, std::cout, "error: ");
      if (!opened) {
        failed = true;
        continue;
      }
      const std::string& name = opened->file.name;
      const LevelFindings findings = LevelReview::Review(opened->session.Config(), opened->session.ActiveMap());
      for (const std::string& error : findings.errors) std::cout << name << ": error: " << error << "\n";
      for (const std::string& warning : findings.warnings) std::cout << name << ": warning: " << warning << "\n";
      if (!findings.errors.empty()) failed = true;
      if (findings.errors.empty() && findings.warnings.empty()) std::cout << name << ": ok\n";
    }
    return failed ? 1 : 0;
  });
}

}  // namespace Commands
