#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "support/TestGame.h"

namespace {

struct Outcome {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

Outcome RunOffboard(const std::string& arguments) {
  const std::string command = std::string(OFFBOARD_BINARY_DIR) + "/src/app/offboard " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) outcome.output += buffer.data();
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST(OffboardCommandTest, HeadlessRunMovesIntoBootAndExitsCleanly) {
  testsupport::TempDirectory data;
  const auto outcome = RunOffboard("--headless --frames 60 --data-dir " + data.Path().string());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("Game state: EmptyState -> BootState"), std::string::npos) << outcome.output;
}

TEST(OffboardCommandTest, WindowOpensAndClosesCleanlyUnderADisplay) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; the test script runs this under Xvfb";
  testsupport::TempDirectory data;
  const auto outcome = RunOffboard("--frames 30 --data-dir " + data.Path().string());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("Game state: EmptyState -> BootState"), std::string::npos) << outcome.output;
}

TEST(OffboardCommandTest, UsageErrorsExitWithTwo) {
  for (const char* arguments : {"--no-such-option", "--frames", "--frames ten", "--headless"}) {
    const auto outcome = RunOffboard(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments;
    EXPECT_NE(outcome.output.find("Usage: offboard"), std::string::npos) << arguments;
  }
  const auto help = RunOffboard("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
}

}  // namespace
