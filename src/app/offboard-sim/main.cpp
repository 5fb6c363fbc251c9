// offboard-sim: the level designers' tool. Runs, traces, checks and converts
// levels with the game's own simulation, without a window, and plays them on
// the game's board.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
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
    "  solve LEVEL   the fewest swaps that reach each grade, proven\n"
    "  play LEVEL    play the level on the board (window or headless, record and replay)\n"
    "  edit LEVEL    edit the level on the board (or --new COLUMNS ROWS), test-play and save it\n"
    "\n"
    "offboard-sim <command> --help shows the options of a command.\n";

// Commands that need the game's window and whole composition; they run in
// offboard-sim-play, so this tool links no SDL.
constexpr std::array<const char*, 2> WindowedCommands = {"play", "edit"};

int RunWindowed(char** argv) {
  std::error_code status;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", status);
  const std::string windowed =
      ((status ? std::filesystem::path(argv[0]) : self).parent_path() / "offboard-sim-play").string();
  std::vector<char*> args = {const_cast<char*>(windowed.c_str())};
  for (char** arg = argv + 1; *arg; ++arg) args.push_back(*arg);
  args.push_back(nullptr);
  execv(windowed.c_str(), args.data());
  std::cerr << "offboard-sim: cannot start " << windowed << ": " << std::strerror(errno) << "\n";
  return 1;
}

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
  for (const char* windowed : WindowedCommands) {
    if (command == windowed) return RunWindowed(argv);
  }
  std::cerr << "offboard-sim: unknown command '" << command << "'\n" << Usage;
  return 2;
}
