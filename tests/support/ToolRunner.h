// Test support: runs the built executables as players, designers and
// operators do, from a shell, and collects what they print and their exit
// code. Header only: the paths come from the test executable's
// OFFBOARD_BINARY_DIR.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

struct ToolResult {
  int exitCode = -1;
  std::string out;  // stdout; stderr is folded in when asked
};

inline std::string ShellQuote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell command line as it stands.
inline ToolResult RunCommand(const std::string& command) {
  ToolResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), read);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Runs one of the built executables (a path below the build directory, such
// as "src/app/offboard") with the arguments, each quoted.
inline ToolResult RunBuilt(const std::string& executable, const std::vector<std::string>& args, bool withStderr = false,
                           const std::string& prefix = "") {
  std::string command = prefix + ShellQuote(std::string(OFFBOARD_BINARY_DIR) + "/" + executable);
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  return RunCommand(command + (withStderr ? " 2>&1" : " 2>/dev/null"));
}

inline ToolResult RunTool(const std::vector<std::string>& args, bool withStderr = false) {
  return RunBuilt("src/app/offboard-sim/offboard-sim", args, withStderr);
}

}  // namespace testsupport
