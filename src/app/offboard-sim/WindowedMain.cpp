// offboard-sim-play: the commands of offboard-sim that open the game's
// window (or draw offscreen); offboard-sim hands them over to it.
#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
  engine::Log::SetStderrMinimumLevel(engine::LogLevel::Error);
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string command = args.empty() ? "" : args.front();
  if (!args.empty()) args.erase(args.begin());
  if (command == "play") return Commands::Play(args);
  if (command == "edit") return Commands::Edit(args);
  std::cerr << "offboard-sim-play: unknown command '" << command << "' (run offboard-sim --help)\n";
  return 2;
}
