// offboard-backend as operators run it: usage errors exit with 2 and say
// what is wrong, amounts are whole numbers or refused, and the reading
// commands write nothing at all, not even on a read-only copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "support/TestGame.h"
#include "support/ToolRunner.h"

namespace {

// The exit code starts at -1, which no test here expects, so a result that was not filled in
// cannot pass for a success.
struct ToolRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// `unprivileged` runs the tool as the user "nobody" when the test runs as
// root, for whom file permissions would not make a copy read-only.
ToolRun RunBackendTool(const std::vector<std::string>& arguments, bool unprivileged = false) {
  // The prefix stays empty for an ordinary user, who is already bound by file permissions and
  // could not change user anyway.
  const std::string prefix =
      unprivileged && geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const auto run = testsupport::RunBuilt("src/app/offboard-backend/offboard-backend", arguments, true, prefix);
  return ToolRun{run.exitCode, run.out};
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of a directory: its size, a digest of its bytes and its
// modification time.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& directory) {
  // Keyed and ordered by file name, so two snapshots compare equal whatever order the directory is
  // listed in, and a file added or removed shows as a difference too.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string bytes = ReadAll(entry.path());
    // The write time is part of the value, so a file rewritten with the same bytes still counts as
    // changed.
    files[entry.path().filename()] =
        std::to_string(bytes.size()) + " bytes, digest " + std::to_string(std::hash<std::string>{}(bytes)) +
        ", written " + std::to_string(std::filesystem::last_write_time(entry.path()).time_since_epoch().count());
  }
  return files;
}

constexpr const char* DeviceId = "0123456789abcdef0123456789abcdef";

// A data directory as the game leaves it: a backend file with this device's
// player (and one more), and the device id.
class OffboardBackendToolTest : public ::testing::Test {
 protected:
  // Storage and rules are locals, so they are gone when the constructor ends and the tool later
  // opens the database as a separate process with no user left in this one. The expectations make
  // a failed login show up here and not as a puzzling result of the tool.
  OffboardBackendToolTest() {
    const BackendContent content =
        BackendContent::LoadFromDirectory(std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content" / "Backend");
    SqliteBackendStorage storage(data.Path() / "backend.sqlite");
    const engine::SystemUtcClock clock;
    const ReceiptSigner receipts("tool-test-receipt-key");
    BackendRules rules(storage, content, clock, receipts);
    EXPECT_TRUE(rules.LoginWithCustomId({DeviceId, true}).Ok());
    EXPECT_TRUE(rules.LoginWithCustomId({"other-device", true}).Ok());
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // test starts the tool. The line break means the tool has to find the player without taking it
    // as part of the id.
    std::ofstream(data.Path() / "device-id") << DeviceId << "\n";  // as a text editor leaves it
  }

  // Takes the arguments by value and appends to its own copy, so a table entry passed in stays as
  // written.
  std::vector<std::string> With(std::vector<std::string> arguments) const {
    arguments.push_back("--data-dir");
    arguments.push_back(data.Path().string());
    return arguments;
  }

  testsupport::TempDirectory data;
};

TEST_F(OffboardBackendToolTest, UsageErrorsExitWithTwoAndSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> arguments;
    std::string expected;
  };
  // The refused amounts each catch a lenient way of reading numbers: "1e9" and "12abc" begin with
  // digits and would pass as 1 and 12 if reading stopped at the first other character, " 5" would
  // pass if leading blanks were skipped, and 99999999999 does not fit in 32 bits. An amount left
  // out gets the same message as a bad one.
  const Case cases[] = {
      {{"grant", "--currency", "AC", "--amount", "1e9"}, "a whole --amount N"},
      {{"grant", "--currency", "AC", "--amount", "12abc"}, "a whole --amount N"},
      {{"grant", "--currency", "AC", "--amount", ""}, "a whole --amount N"},
      {{"grant", "--currency", "AC", "--amount", " 5"}, "a whole --amount N"},
      {{"grant", "--currency", "AC", "--amount", "99999999999"}, "a whole --amount N"},
      {{"grant", "--currency", "AC"}, "a whole --amount N"},
      {{"set-data", "--key", "k"}, "set-data needs --key KEY and --value TEXT"},
      {{"frobnicate"}, "unknown command: frobnicate"},
      {{"inspect", "--colour", "red"}, "unknown option: --colour"},
      {{"create-player", "--player", "p"}, "create-player needs --player CUSTOM_ID and --name NAME"},
      {{"set-stars", "--stars", "3.5"}, "set-stars needs a whole --stars N"},
      {{"befriend"}, "befriend needs --friend CUSTOM_ID"},
  };
  const std::string before = ReadAll(data.Path() / "backend.sqlite");
  for (const auto& c : cases) {
    // In the grant cases with an amount, element 4 is that amount, which tells them apart in a
    // failure message; shorter argument lists show the command alone.
    SCOPED_TRACE(c.arguments.front() + " " + (c.arguments.size() > 4 ? c.arguments[4] : ""));
    const ToolRun run = RunBackendTool(With(c.arguments));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
  }
  // A refusal must also leave the data alone: the player still has the 1000 AC it started with
  // after all the refused grants.
  const ToolRun inspect = RunBackendTool(With({"inspect"}));
  ASSERT_EQ(inspect.exitCode, 0) << inspect.output;
  EXPECT_NE(inspect.output.find("AC 1000"), std::string::npos) << "a refused grant changed the balance\n"
                                                               << inspect.output;

  // An unknown command is named as such even where no other command could run.
  testsupport::TempDirectory empty;
  // The directory holds no backend file, so the command name has to be checked before the data is
  // opened; otherwise the operator would read about a missing file instead of the mistyped
  // command.
  const ToolRun unknown = RunBackendTool({"frobnicate", "--data-dir", empty.Path().string()});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.output.find("unknown command: frobnicate"), std::string::npos) << unknown.output;
}

// The steps build on each other: 1000 + 250 = 1250, then 1250 - 1250 = 0, then one more unit is
// refused because the balance would fall below zero.
TEST_F(OffboardBackendToolTest, WholeAmountsAreGrantedAsWritten) {
  const ToolRun add = RunBackendTool(With({"grant", "--currency", "AC", "--amount", "250"}));
  EXPECT_EQ(add.exitCode, 0) << add.output;
  EXPECT_NE(add.output.find("AC is now 1250"), std::string::npos) << add.output;
  const ToolRun take = RunBackendTool(With({"grant", "--currency", "AC", "--amount", "-1250"}));
  EXPECT_EQ(take.exitCode, 0) << take.output;
  EXPECT_NE(take.output.find("AC is now 0"), std::string::npos) << take.output;
  const ToolRun tooMuch = RunBackendTool(With({"grant", "--currency", "AC", "--amount", "-1"}));
  // Exit code 1, not 2: the command line is well formed, and it is the operation that is refused.
  EXPECT_EQ(tooMuch.exitCode, 1) << tooMuch.output;
}

TEST_F(OffboardBackendToolTest, ReadingCommandsWriteNoFile) {
  // Taken once before the loop, so the second command is also compared with the untouched state
  // and not with what the first one left.
  const auto before = Snapshot(data.Path());
  for (const char* command : {"inspect", "players"}) {
    SCOPED_TRACE(command);
    const ToolRun run = RunBackendTool(With({command}));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(DeviceId), std::string::npos) << run.output;
    EXPECT_EQ(Snapshot(data.Path()), before) << "a reading command changed, made or removed a file";
  }
}

// Files and directory both lose their write permission, so a command that needs a journal or lock
// file beside the database cannot work here.
TEST_F(OffboardBackendToolTest, InspectReadsAReadOnlyCopy) {
  const auto copy = data.Path() / "copy";
  std::filesystem::create_directories(copy);
  for (const char* name : {"backend.sqlite", "device-id"}) {
    std::filesystem::copy_file(data.Path() / name, copy / name);
    std::filesystem::permissions(copy / name, std::filesystem::perms(0444));
  }
  // The tool may run as another user, who must be able to pass through the temporary directory to
  // reach the copy.
  std::filesystem::permissions(data.Path(), std::filesystem::perms(0755));
  std::filesystem::permissions(copy, std::filesystem::perms(0555));
  const auto before = Snapshot(copy);
  const ToolRun run = RunBackendTool({"inspect", "--data-dir", copy.string()}, true);
  // Write permission comes back before the checks, so the temporary directory can be removed
  // whether or not they pass.
  std::filesystem::permissions(copy, std::filesystem::perms(0755));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("(custom id " + std::string(DeviceId) + ")"), std::string::npos) << run.output;
  EXPECT_EQ(Snapshot(copy), before);
}

}  // namespace

// What an operator does to try the leaderboard between players: players
// with names and stars, made friends, then the boards.
TEST_F(OffboardBackendToolTest, PlayersMadeWithNamesAndStarsAreRankedAndFriendsListedTogether) {
  // The later commands build on the earlier ones: the players must exist before they get stars or
  // become friends, hence the assertions, which stop the test at the first step that fails.
  const ToolRun created =
      RunBackendTool(With({"create-player", "--player", "crew-1", "--name", "Captain", "--avatar", "avatar3"}));
  ASSERT_EQ(created.exitCode, 0) << created.output;
  ASSERT_EQ(RunBackendTool(With({"create-player", "--player", "crew-2", "--name", "Pilot"})).exitCode, 0);
  ASSERT_EQ(RunBackendTool(With({"set-stars", "--player", "crew-1", "--stars", "14"})).exitCode, 0);
  ASSERT_EQ(RunBackendTool(With({"set-stars", "--player", "crew-2", "--stars", "31"})).exitCode, 0);
  // Without --player the command acts on the player named by the device-id file, and so does the
  // befriend call below.
  ASSERT_EQ(RunBackendTool(With({"set-stars", "--stars", "6"})).exitCode, 0) << "this device's player";
  ASSERT_EQ(RunBackendTool(With({"befriend", "--friend", "crew-1"})).exitCode, 0);

  const ToolRun board = RunBackendTool(With({"leaderboard"}));
  ASSERT_EQ(board.exitCode, 0) << board.output;
  // Rank follows the stars, not the order of creation: crew-2 was made second but has 31 stars
  // against 14. The levels shown match the stars divided by 3 and rounded down: 31 gives 10, 14
  // gives 4, and 6 gives 2.
  const auto pilot = board.output.find("1  Pilot  level 10");
  const auto captain = board.output.find("2  Captain  level 4");
  EXPECT_NE(pilot, std::string::npos) << board.output;
  EXPECT_NE(captain, std::string::npos) << board.output;
  // This device's player was given no name, so its row is recognised by its level.
  EXPECT_NE(board.output.find("  level 2  "), std::string::npos) << board.output;

  const ToolRun friends = RunBackendTool(With({"leaderboard", "--friends"}));
  ASSERT_EQ(friends.exitCode, 0) << friends.output;
  // Ranks are counted among the friends alone, so the Captain, second on the full board, is first
  // here.
  EXPECT_NE(friends.output.find("1  Captain  level 4"), std::string::npos) << friends.output;
  EXPECT_EQ(friends.output.find("Pilot"), std::string::npos) << friends.output;
  // Only this device's player called befriend, so finding it on crew-1's board shows that the one
  // command made the friendship for both.
  const ToolRun theirs = RunBackendTool(With({"leaderboard", "--friends", "--player", "crew-1"}));
  EXPECT_NE(theirs.output.find("  level 2  "), std::string::npos) << "friends both ways\n" << theirs.output;

  const ToolRun inspect = RunBackendTool(With({"inspect", "--player", "crew-1"}));
  EXPECT_NE(inspect.output.find("avatar: avatar3"), std::string::npos) << inspect.output;
  // The 14 stars are dealt out three to a level from the first one on: 3 + 3 + 3 + 3 + 2, and 0
  // for the level after.
  EXPECT_NE(inspect.output.find("level_group_0 = {\"array\":[3,3,3,3,2,0]}"), std::string::npos) << inspect.output;

  // Names follow the game's rules.
  const ToolRun taken = RunBackendTool(With({"create-player", "--player", "crew-3", "--name", "captain"}));
  // "captain" differs from the existing "Captain" only in case, so names are compared without
  // regard to it.
  EXPECT_EQ(taken.exitCode, 1);
  EXPECT_NE(taken.output.find("the name is already taken"), std::string::npos) << taken.output;
  const ToolRun noAvatar =
      RunBackendTool(With({"create-player", "--player", "crew-4", "--name", "Purser", "--avatar", "gems_small"}));
  EXPECT_EQ(noAvatar.exitCode, 1);
  EXPECT_NE(noAvatar.output.find("no avatar \"gems_small\""), std::string::npos) << noAvatar.output;
  // The name "Other" is free, so the refusal can only come from the custom id being in use.
  const ToolRun again = RunBackendTool(With({"create-player", "--player", "crew-1", "--name", "Other"}));
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.output.find("exists already"), std::string::npos) << again.output;
}
