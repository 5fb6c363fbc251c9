// OperatorTool: the commands of offboard-backend, on the same SQLite file
// and the same rules the game uses.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace OperatorTool {
// Runs one command line (without the program name); returns the exit code.
int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
std::string Usage();
}  // namespace OperatorTool
