// offboard-sim: the level designers' tool. Runs, traces, checks and converts
// levels with the game's own simulation, without a window, and plays them on
// the game's board.
#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "engine/log/Log.h"

namespace {

constexpr const char* Usage =
    "usage: offboard-sim <command> [options]\n"
    "\n"
    "commands:\n"
    "  run LEVEL     run the level with swaps and door presses, print the grade\n"
    "  path LEVEL    print a path of the path finder\n"
    "  check LEVEL...  report errors and warnings of level files\n"
    "  export LEVEL  read a level and write it back through the map exporter\n"
    "  solve LEVEL   search swap combinations that pass the level\n"
    "  play LEVEL    play the level on the board (window or headless, record and replay)\n"
    "  edit LEVEL    edit the level on the board (or --new COLUMNS ROWS), test-play and save it\n"
    "\n"
    "offboard-sim <command> --help shows the options of a command.\n";

}  // namespace

int main(int argc, char** argv) {
  // The tool prints its own messages; the game's log stays quiet unless it
  // reports an error.
  engine::Log::SetStderrMinimumLevel(engine::LogLevel::Error);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << Usage;
    return 2;
  }
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << Usage;
    return 0;
  }
  if (command == "run") return Commands::Run(args);
  if (command == "path") return Commands::Path(args);
  if (command == "check") return Commands::Check(args);
  if (command == "export") return Commands::Export(args);
  if (command == "solve") return Commands::Solve(args);
  if (command == "play") return Commands::Play(args);
  if (command == "edit") return Commands::Edit(args);
  std::cerr << "offboard-sim: unknown command '" << command << "'\n" << Usage;
  return 2;
}
