// Test support: runs the built offboard-sim as designers do, from a shell,
// and collects what it prints and its exit code. Header only: the tool's
// path comes from the test executable's OFFBOARD_BINARY_DIR.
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

inline ToolResult RunTool(const std::vector<std::string>& args, bool withStderr = false) {
  std::string command = ShellQuote(std::string(OFFBOARD_BINARY_DIR) + "/src/app/offboard-sim/offboard-sim");
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  command += withStderr ? " 2>&1" : " 2>/dev/null";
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

}  // namespace testsupport
