/*
 * Runs the built game as a separate process and checks what a user at a command line sees: its
 * exit code and its messages. The game goes through RunOffboard, while the two tests on replays
 * and recordings also run the level tool and expect the same reasons from it. Each test that
 * starts a game gives it a temporary data directory, so runs leave nothing behind for one another.
 * Usage errors are expected to exit with 2, and files that cannot be used with 1.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestGame.h"
#include "support/ToolRunner.h"

namespace {

struct Outcome {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// The arguments are one piece of shell text and are not quoted, so a path with a blank in it would
// be split. The redirection merges stderr into the output, where the tests look for messages.
Outcome RunOffboard(const std::string& arguments) {
  const auto run =
      testsupport::RunCommand(std::string(OFFBOARD_BINARY_DIR) + "/src/app/offboard " + arguments + " 2>&1");
  return Outcome{run.exitCode, run.out};
}

// The boot has loaded and entered once it reports the app's activation to
// the social SDK; when its login is answered depends on the backend's
// thread, not on the frames.
constexpr const char* BootEntered = "Social SDK: app activation reported";

TEST(OffboardCommandTest, HeadlessRunMovesIntoBootAndExitsCleanly) {
  testsupport::TempDirectory data;
  // The frame limit ends the run; without a window nobody could close it.
  const auto outcome = RunOffboard("--headless --frames 60 --data-dir " + data.Path().string());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find(BootEntered), std::string::npos) << outcome.output;
}

TEST(OffboardCommandTest, WindowOpensAndClosesCleanlyUnderADisplay) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; the test script runs this under Xvfb";
  testsupport::TempDirectory data;
  const auto outcome = RunOffboard("--frames 30 --data-dir " + data.Path().string());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find(BootEntered), std::string::npos) << outcome.output;
}

TEST(OffboardCommandTest, UsageErrorsExitWithTwo) {
  // "--headless" by itself is refused as well, although the option is known: the other headless
  // runs here also give a frame count or a replay.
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

// The same faulty recordings end both executables that replay with exit 1
// and the reason, instead of an uncaught exception, a silent empty replay or
// a run towards frame 2^64.
TEST(OffboardCommandTest, FaultyReplaysAreRefusedByBothExecutables) {
  testsupport::TempDirectory dir;
  struct Case {
    std::string name;
    std::string text;  // none: the path is a directory
    std::string reason;
  };
  // The first case has a number where a key name belongs. The last frame number is 2^64 - 1, the
  // largest a 64-bit counter holds, so adding one to it would wrap to 0; it must be refused by the
  // limit before it is used in a sum.
  const std::vector<Case> cases = {
      {"key.jsonl", R"({"frame":1,"type":"key","key":5})", "line 1 is not an input event"},
      {"folder", "", "it is a directory"},
      {"late.jsonl", R"({"frame":100000000000,"type":"key","key":"space"})",
       "line 1 is at frame 100000000000, beyond frame 2592000"},
      {"wrap.jsonl", R"({"frame":18446744073709551615,"type":"key","key":"space"})",
       "line 1 is at frame 18446744073709551615, beyond frame 2592000"},
  };
  const std::string data = (dir.Path() / "data").string();
  const std::string level = std::string(OFFBOARD_SOURCE_DIR) + "/content/Assets/Data/Level_3.txt";
  for (const Case& c : cases) {
    const auto file = dir.Path() / c.name;
    // An empty text makes a directory of that name, which can be opened on some systems but holds
    // no recording to read.
    if (c.text.empty()) {
      std::filesystem::create_directory(file);
    } else {
      // The unnamed stream closes at the end of the statement, so the recording is complete on
      // disk before either program reads it.
      std::ofstream(file) << c.text << "\n";
    }
    const auto game = RunOffboard("--headless --data-dir " + data + " --replay " + file.string());
    EXPECT_EQ(game.exitCode, 1) << c.name << "\n" << game.output;
    // Both programs must print the file's path, a colon and the reason, so one expected string
    // serves for the two.
    EXPECT_NE(game.output.find(file.string() + ": " + c.reason), std::string::npos) << game.output;
    const auto tool = testsupport::RunTool({"play", level, "--headless", "--replay", file.string()}, true);
    EXPECT_EQ(tool.exitCode, 1) << c.name << "\n" << tool.out;
    EXPECT_NE(tool.out.find(file.string() + ": " + c.reason), std::string::npos) << tool.out;
  }
}

TEST(OffboardCommandTest, FilesThatCannotBeWrittenSayWhy) {
  testsupport::TempDirectory dir;
  const std::string data = (dir.Path() / "data").string();
  // The folder "missing" is never created, so opening the recording for writing fails whoever runs
  // the test, even root.
  const std::string recording = (dir.Path() / "missing" / "session.jsonl").string();
  const auto game = RunOffboard("--headless --frames 1 --data-dir " + data + " --record " + recording);
  EXPECT_EQ(game.exitCode, 1);
  EXPECT_NE(game.output.find(recording + ": No such file or directory"), std::string::npos) << game.output;
  const auto tool = testsupport::RunTool({"play", std::string(OFFBOARD_SOURCE_DIR) + "/content/Assets/Data/Level_3.txt",
                                          "--headless", "--frames", "1", "--record", recording},
                                         true);
  EXPECT_EQ(tool.exitCode, 1);
  EXPECT_NE(tool.out.find(recording + ": No such file or directory"), std::string::npos) << tool.out;

  const auto file = dir.Path() / "not-a-directory";
  // An ordinary file stands where the data directory should be, so the failure does not depend on
  // permissions.
  std::ofstream(file) << "x";
  const auto blocked = RunOffboard("--headless --frames 1 --data-dir " + file.string());
  EXPECT_EQ(blocked.exitCode, 1);
  EXPECT_NE(blocked.output.find("Cannot use the data directory " + file.string() + ": Not a directory"),
            std::string::npos)
      << blocked.output;
}
