// offboard-backend: the operators' and designers' look into the game's
// backend file (inspect, grant, set-data, reset).
#include <iostream>

#include "OperatorTool.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
  engine::Log::SetStderrMinimumLevel(engine::LogLevel::Warning);
  return OperatorTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
