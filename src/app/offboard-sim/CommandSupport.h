// Helpers shared by the subcommand files.
#pragma once

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "Arguments.h"

namespace CommandSupport {

// Runs body; a UsageError prints the message and the usage and gives 2.
inline int WithUsage(const char* command, const char* usage, const std::function<int()>& body) {
  try {
    return body();
  } catch (const UsageError& error) {
    std::cerr << "offboard-sim " << command << ": " << error.what() << "\n" << usage;
    return 2;
  }
}

inline bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace CommandSupport
