// offboard-sim driven from outside, as designers use it, and the content
// levels checked with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "SimulationFixture.h"
#include "support/TestGame.h"
#include "support/ToolRunner.h"

namespace {

using testsupport::RunTool;
using testsupport::ToolResult;

// Splits at newlines without adding an empty line for a final one: "a\nb\n" gives "a" and "b".
// Empty text gives no lines, while a blank line in the middle is kept as an empty string.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    // Without a newline, substr has already clamped the length to the rest of the text. The loop
    // must stop here, because npos + 1 wraps to 0 and would start again from the first line.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Gives the null value for empty output, so a lookup such as ["result"] then fails its comparison.
// A last line that is not JSON makes parse throw, so use this only on runs expected to end with
// the grade line.
nlohmann::json LastLine(const ToolResult& result) {
  const auto lines = Lines(result.out);
  return lines.empty() ? nlohmann::json() : nlohmann::json::parse(lines.back());
}

std::string ContentLevel(int n) {
  return std::string(OFFBOARD_SOURCE_DIR) + "/content/Assets/Data/Level_" + std::to_string(n) + ".txt";
}

class ToolTest : public ::testing::Test {
 protected:
  // Returns the full path for the tool's command line. The name matters, because the tool's
  // messages begin with it, and a second call with the same name overwrites the first file.
  std::string WriteLevel(const nlohmann::json& level, const std::string& name = "Level_3.txt") {
    const auto path = dir_.Path() / name;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool opens it.
    std::ofstream(path) << level.dump(2);
    return path.string();
  }
  // GoogleTest builds a new fixture object for each test, so each test has its own directory
  // object.
  testsupport::TempDirectory dir_;
};

}  // namespace

TEST_F(ToolTest, TraceListsEveryTickAndTheGradeComesLast) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["Turns"] = 12;
  level["Required"] = 1;
  // Passenger 0 is the key character who leaves. Passenger 1, with a stand-up priority of 99,
  // stays seated through the 11 ticks and, not being a key character, does not count in
  // totalKeyCharacters.
  level["PredefinedEntities"] = {simtest::Passenger(2, 5, 2, 3, 1, true), simtest::Passenger(0, 1, 99, 0, 0)};
  const ToolResult result = RunTool({"run", WriteLevel(level), "--trace"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  const auto lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 12u);  // deboards in tick 10, the run ends in tick 11
  // lines[t - 1] holds tick t, and remainingTurns is 12 - t: 11 after tick 1, 8 after tick 4, 2
  // after tick 10.
  EXPECT_EQ(lines[0], R"({"tick":1,"remainingTurns":11,"moves":[],"deboarded":[]})");
  EXPECT_EQ(lines[3], R"({"tick":4,"remainingTurns":8,"moves":[{"passenger":0,"to":[3,5]}],"deboarded":[]})");
  // From (3, 5) in tick 4 to (3, 8) in tick 10 is three cells in six ticks. The step onto the exit
  // and the deboarding are reported in the same tick.
  EXPECT_EQ(lines[9], R"({"tick":10,"remainingTurns":2,"moves":[{"passenger":0,"to":[3,8]}],"deboarded":[0]})");
  EXPECT_EQ(
      lines[11],
      R"({"result":"GOOD","stars":3,"deboardedKeyCharacters":1,"totalKeyCharacters":1,"required":1,"ticks":11,"usedSwaps":0,"remainingTurns":1})");
}

TEST_F(ToolTest, SwapsAndDoorsAreRefusedAsTheGameRefusesThem) {
  nlohmann::json level = simtest::CabinWithTopExit();
  // One swap only, so that a second one in a single command is already too many.
  level["TotalSwaps"] = 1;
  level["PredefinedEntities"] = {simtest::Passenger(0, 1, 1, 0, 0), simtest::Passenger(1, 1, 1, 0, 0, true)};
  const std::string file = WriteLevel(level);
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  // Each case breaks one rule. In the case with two swaps, the second starts from (0, 2), where
  // the first has just put the passenger, so the refusal is about the count and not about an empty
  // cell. Down is hidden because this cabin has an exit only at the top.
  const std::vector<Case> cases = {
      {{"--swap", "9,1:0,2"}, "(9, 1) lies outside the 7 x 9 grid"},
      {{"--swap", "2,2:0,2"}, "no passenger stands on (2, 2)"},
      {{"--swap", "1,1:0,2"}, "the passenger on (1, 1) is a key character"},
      {{"--swap", "0,1:1,1"}, "the passenger on (1, 1) is a key character"},
      {{"--swap", "0,1:0,1"}, "the two cells are the same"},
      {{"--swap", "0,1:0,8"}, "(0, 8) is free but neither a seat nor an aisle cell"},
      {{"--swap", "0,1:0,2", "--swap", "0,2:0,3"}, "no swaps left (1 of 1 used)"},
      {{"--close", "down"}, "door button down refused: it is hidden on this level"},
  };
  for (const Case& c : cases) {
    // The command and file come first, then the options of the case.
    std::vector<std::string> args = {"run", file};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolResult result = RunTool(args, true);
    EXPECT_EQ(result.exitCode, 2) << c.reason;
    EXPECT_NE(result.out.find(c.reason), std::string::npos) << result.out;
  }
  // A move to a free seat counts one swap; a closed door another, unchecked.
  nlohmann::json open = level;
  open["AvailableExits"].push_back(simtest::Cell(3, 0));
  // Index 0 is (3, 0), the cell that has just been made an exit, so it leaves the aisle.
  open["GangwayFields"].erase(0);
  // The move is one swap and the up door one more, although the door is named twice. The total of
  // 2 exceeds the level's TotalSwaps of 1, yet the run is accepted.
  const ToolResult moved =
      RunTool({"run", WriteLevel(open, "open.txt"), "--swap", "0,1:0,2", "--close", "up", "--close", "up"});
  ASSERT_EQ(moved.exitCode, 0) << moved.out;
  EXPECT_EQ(LastLine(moved)["usedSwaps"], 2);
}

TEST_F(ToolTest, RunThatDoesNotEndSaysSo) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["Turns"] = 5;
  level["Required"] = 1;
  // A stand-up priority of 99 keeps the only passenger seated well past the five turns, so nobody
  // can deboard in either run.
  level["PredefinedEntities"] = {simtest::Passenger(2, 5, 99, 0, 0, true)};
  const std::string file = WriteLevel(level);
  // With the only exit closed the run goes on after its 5 turns are used up, so --max-ticks has to
  // stop it. Such a run has no grade and exits with 1.
  const ToolResult closed = RunTool({"run", file, "--close", "up", "--max-ticks", "20"}, true);
  EXPECT_EQ(closed.exitCode, 1);
  EXPECT_NE(closed.out.find("has not ended after 20 ticks"), std::string::npos);
  const ToolResult failed = RunTool({"run", file});
  // A lost level is still a finished run: the tool exits with 0 and the failure shows only in the
  // result, after exactly 5 ticks.
  EXPECT_EQ(failed.exitCode, 0);
  EXPECT_EQ(LastLine(failed)["result"], "FAILED");
  EXPECT_EQ(LastLine(failed)["ticks"], 5);
}

TEST_F(ToolTest, UsageErrorsAndFaultyLevels) {
  EXPECT_EQ(RunTool({}).exitCode, 2);
  EXPECT_EQ(RunTool({"fly"}).exitCode, 2);
  EXPECT_EQ(RunTool({"run"}).exitCode, 2);
  // No x.txt is written by this test. Exit code 2 instead of 1 shows that a malformed option is
  // reported as wrong usage, not as a file that cannot be read.
  EXPECT_EQ(RunTool({"run", "x.txt", "--swap", "1,2"}).exitCode, 2);
  EXPECT_EQ(RunTool({"run", "x.txt", "--close", "left"}).exitCode, 2);
  EXPECT_EQ(RunTool({"path", "x.txt"}).exitCode, 2);
  for (const char* command : {"run", "path", "check", "export", "solve"}) {
    const ToolResult help = RunTool({command, "--help"});
    EXPECT_EQ(help.exitCode, 0) << command;
    EXPECT_NE(help.out.find(std::string("usage: offboard-sim ") + command), std::string::npos) << command;
  }
  // The two empty entries before the faulty one make sure that the reported index, 2, is the
  // position in the level's own list.
  const std::string broken =
      WriteLevel({{"Size", simtest::Cell(7, 9)},
                  {"PredefinedEntities",
                   {nlohmann::json::object(), nlohmann::json::object(), {{"GridPosition", simtest::Cell(9, 4)}}}}});
  const ToolResult run = RunTool({"run", broken}, true);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("Level_3.txt: PredefinedEntities[2].GridPosition (9, 4) lies outside the 7 x 9 grid"),
            std::string::npos)
      << run.out;
  // One call with a faulty, a good and a missing file: check reports on each of them instead of
  // stopping at the first error, and one bad file is enough for exit code 1.
  const ToolResult check = RunTool({"check", broken, ContentLevel(1), (dir_.Path() / "missing.txt").string()});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_NE(check.out.find("Level_3.txt: error: PredefinedEntities[2]"), std::string::npos);
  EXPECT_NE(check.out.find("Level_1.txt: ok"), std::string::npos);
  EXPECT_NE(check.out.find("missing.txt: error: cannot be read"), std::string::npos);
}

TEST_F(ToolTest, CheckWarnsAboutDoubtfulLevels) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["Required"] = 2;
  // One level holds all four doubts: a passenger on a wall, one on the exit, and two at the same
  // cell, with a single key character against the 2 required. Warnings alone leave the exit code
  // at 0.
  level["PredefinedEntities"] = {simtest::Passenger(0, 8, 1, 0, 0, true), simtest::Passenger(3, 8, 1, 0, 0),
                                 simtest::Passenger(1, 1, 1, 0, 0), simtest::Passenger(1, 1, 1, 0, 0)};
  const ToolResult result = RunTool({"check", WriteLevel(level)});
  EXPECT_EQ(result.exitCode, 0);
  for (const char* warning :
       {"Required 2 is above the 1 key characters", "PredefinedEntities[0] stands on the wall (0, 8)",
        "PredefinedEntities[1] stands on the exit (3, 8)",
        "PredefinedEntities[2] and PredefinedEntities[3] are both listed at (1, 1)"}) {
    EXPECT_NE(result.out.find(warning), std::string::npos) << warning << "\n" << result.out;
  }
}

TEST_F(ToolTest, PathAndExport) {
  const std::string file = WriteLevel(simtest::CabinWithTopExit());
  // Without --to the path leads to the exit. The start cell is not listed, and the five steps cost
  // 6, so cost is not simply the number of points.
  EXPECT_EQ(RunTool({"path", file, "--from", "1,5"}).out, "{\"points\":[[2,5],[3,5],[3,6],[3,7],[3,8]],\"cost\":6}\n");
  // Start and goal are the same: an empty list at cost 0, which differs from the null of the next
  // case, where there is no way at all.
  EXPECT_EQ(RunTool({"path", file, "--from", "3,8", "--to", "3,8"}).out, "{\"points\":[],\"cost\":0}\n");
  // A 2 x 2 level without aisle or exit, so no path can be found.
  EXPECT_EQ(RunTool({"path", WriteLevel({{"Size", simtest::Cell(2, 2)}}, "seats.txt"), "--from", "0,0"}).out,
            "{\"points\":null}\n");
  const ToolResult exported = RunTool({"export", ContentLevel(10)});
  ASSERT_EQ(exported.exitCode, 0);
  // Exporting an exported level must give the same text again, byte for byte. This compares two
  // exports, as the content file itself may be formatted differently.
  const std::string again = WriteLevel(nlohmann::json::parse(exported.out), "again.txt");
  EXPECT_EQ(RunTool({"export", again}).out, exported.out);
}

TEST_F(ToolTest, RunsAreIdenticalEveryTime) {
  // The trace is included so that every tick is compared and not just the final grade.
  const std::vector<std::string> args = {"run", ContentLevel(10), "--trace"};
  const ToolResult first = RunTool(args);
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_EQ(RunTool(args).out, first.out);
}

TEST_F(ToolTest, ContentLevelsPassCheckAndNeedTheirListedSwaps) {
  const int levels = simtest::ContentLevelCount();
  // Guards the loops below: if the data directory were not found, the count would be 0 and they
  // would pass without testing anything.
  ASSERT_GE(levels, 60);
  std::vector<std::string> all = {"check"};
  for (int n = 1; n <= levels; ++n) all.push_back(ContentLevel(n));
  const ToolResult check = RunTool(all);
  EXPECT_EQ(check.exitCode, 0) << check.out;
  // Needed beside the exit code, because warnings alone still exit with 0.
  EXPECT_EQ(check.out.find("warning"), std::string::npos) << check.out;

  std::ifstream in(std::string(OFFBOARD_SOURCE_DIR) + "/content/Assets/Data/solutions.json");
  const nlohmann::json solutions = nlohmann::json::parse(in);
  for (int n = 1; n <= levels; ++n) {
    const std::string name = "Level_" + std::to_string(n) + ".txt";
    // Must stop the test on failure: solutions is const, and operator[] on a const JSON object has
    // undefined behaviour for a missing key.
    ASSERT_TRUE(solutions.contains(name)) << name;
    std::vector<std::string> args = {"run", ContentLevel(n)};
    for (const auto& swap : solutions[name]["swaps"]) args.insert(args.end(), {"--swap", swap.get<std::string>()});
    for (const auto& door : solutions[name]["close"]) args.insert(args.end(), {"--close", door.get<std::string>()});
    const ToolResult solved = RunTool(args);
    ASSERT_EQ(solved.exitCode, 0) << name;
    EXPECT_NE(LastLine(solved)["result"], "FAILED") << name;
    const nlohmann::json level = nlohmann::json::parse(std::ifstream(ContentLevel(n)));
    // Compared here because the tool does not hold closed doors against the limit: a solution with
    // doors could run to a pass while using more swaps than the level grants.
    EXPECT_LE(LastLine(solved)["usedSwaps"].get<int>(), level["TotalSwaps"].get<int>()) << name;
    // From level 3 on, doing nothing must lose. Levels 1 and 2 are exempt, so they may be passed
    // without a swap.
    if (n >= 3) {
      EXPECT_EQ(LastLine(RunTool({"run", ContentLevel(n)}))["result"], "FAILED") << name << " passes without swaps";
    }
  }
}

TEST_F(ToolTest, PathRefusesCellsOutsideTheGrid) {
  struct Case {
    std::vector<std::string> cells;
    std::string message;
  };
  // Level 3 is 7 x 7: (6, 7) is one row above it.
  const std::vector<Case> cases = {
      {{"--from", "6,7"}, "--from (6, 7) lies outside the 7 x 7 grid"},
      {{"--from", "-1,-1"}, "--from (-1, -1) lies outside the 7 x 7 grid"},
      {{"--from", "100,100"}, "--from (100, 100) lies outside the 7 x 7 grid"},
      {{"--from", "2147483647,0"}, "--from (2147483647, 0) lies outside the 7 x 7 grid"},
      {{"--from", "3,3", "--to", "7,0"}, "--to (7, 0) lies outside the 7 x 7 grid"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"path", ContentLevel(3)};
    args.insert(args.end(), c.cells.begin(), c.cells.end());
    const ToolResult result = RunTool(args, true);
    // A cell outside the grid is a wrong argument, hence 2; a level that cannot be read gives 1.
    EXPECT_EQ(result.exitCode, 2) << c.message << "\n" << result.out;
    EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
  }
}

// Files no command can read: each reports the file by name with exit 1,
// never with an uncaught exception.
TEST_F(ToolTest, UnreadableLevelFilesAreErrorsInEveryCommand) {
  std::string level3;
  {
    std::ifstream in(ContentLevel(3));
    // A valid level text, so that the copy under the long name can fail only because of its name.
    level3.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Called for the path; the content is replaced below. The text is written by hand because 1e400
  // is beyond the range of a double and could not be stored in a JSON value first.
  const std::string overflow = WriteLevel(simtest::CabinWithTopExit(), "Level_4.txt");
  {
    std::ofstream out(overflow);
    out << R"({"Size": {"x": 7, "y": 9}, "SpacingX": 1e400})";
  }
  // 2147483648 is one more than the largest 32-bit int.
  const std::string longName = (dir_.Path() / "Level_2147483648.txt").string();
  std::ofstream(longName) << level3;
  struct Case {
    std::string path;
    std::string message;  // after the file name and, from check, "error: "
  };
  // /dev/zero has no end, so the size limit must take effect while reading; a command that first
  // read the whole file would never return.
  const std::vector<Case> cases = {
      {overflow, "holds a value that cannot be read"},
      {longName, "the level number 2147483648 in the file name is too large"},
      {"/dev/zero", "is larger than 4 MiB"},
      {dir_.Path().string(), "cannot be read: it is a directory"},
  };
  for (const Case& c : cases) {
    // The first word is the command and the rest its options; the path is put between them below.
    // The options are complete, so exit code 1 can come only from the file.
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"run"}, {"path", "--from", "0,0"}, {"check"}, {"export"}, {"solve"}, {"play", "--headless"}}) {
      std::vector<std::string> args = {command.front(), c.path};
      args.insert(args.end(), command.begin() + 1, command.end());
      const ToolResult result = RunTool(args, true);
      const std::string name = std::filesystem::path(c.path).filename().string();
      // Only check puts "error: " before these messages. Solve uses the plain form here, although
      // it writes "error: " for a level that reads but is faulty.
      const std::string label = command.front() == "check" ? ": error: " : ": ";
      EXPECT_EQ(result.exitCode, 1) << command.front() << " " << c.path << "\n" << result.out;
      EXPECT_NE(result.out.find(name + label + c.message), std::string::npos) << command.front() << "\n" << result.out;
    }
  }
}

// Levels that read but could never be played to the end, or whose values
// would overflow in the run: check names the field and fails.
TEST_F(ToolTest, CheckRefusesLevelsThatCannotEndOrWouldOverflow) {
  const nlohmann::json cabin = simtest::CabinWithTopExit();
  // Starts each case from a fresh copy of the cabin with one ordinary key character, so the change
  // is the only fault and cases do not affect one another.
  auto with = [&](const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json level = cabin;
    level["PredefinedEntities"] = {simtest::Passenger(2, 5, 1, 0, 0, true)};
    change(level);
    return level;
  };
  struct Case {
    nlohmann::json level;
    std::string error;
  };
  const std::vector<Case> cases = {
      {nlohmann::json::object(), "AvailableExits is empty, so the run can never end"},
      {with([](auto& l) { l.erase("AvailableExits"); }), "AvailableExits is empty, so the run can never end"},
      {with([](auto& l) { l["WallFields"].push_back(simtest::Cell(3, 8)); }),
       "AvailableExits[0] (3, 8) is covered by WallFields[6], so the run can never end"},
      {with([](auto& l) { l["PredefinedEntities"][0]["AssetId"] = "GameElements/Nobody"; }),
       "PredefinedEntities[0].AssetId 'GameElements/Nobody' is not a passenger view key"},
      {with([](auto& l) {
         // The priority field lies on the passenger's own cell, (2, 5), together with the largest
         // 32-bit int as walk priority.
         l["PriorityFields"] = {simtest::Cell(2, 5)};
         l["PredefinedEntities"][0]["Values"]["StartWalkPriority"] = 2147483647;
       }),
       "PredefinedEntities[0].Values.StartWalkPriority 2147483647 is outside -1000000 to 1000000"},
      {with([](auto& l) { l["PredefinedEntities"][0]["Values"]["MovementDelay"] = -2147483648ll; }),
       "PredefinedEntities[0].Values.MovementDelay -2147483648 is outside 0 to 10000"},
      {with([](auto& l) { l["PredefinedEntities"][0]["Values"]["Color"] = 99; }),
       "PredefinedEntities[0].Values.Color 99 is outside 0 to 3"},
      {with([](auto& l) {
         // Written out by hand because Cell() takes ints and 1e20 does not fit in one.
         l["PriorityFields"] = {{{"x", 1e20}, {"y", 0}}};
       }),
       "PriorityFields[0].x 1e+20 is outside -1000000 to 1000000"},
      {with([](auto& l) { l["PredefinedEntities"][0]["Values"]["StandUpPriority"] = 1e300; }),
       "PredefinedEntities[0].Values.StandUpPriority 1e+300 is outside 0 to 10000"},
      {with([](auto& l) { l["Size"] = simtest::Cell(1000, 1000); }),
       "Size (1000, 1000) is too large (at most 24 x 40 cells)"},
      {with([](auto& l) {
         // The limit is 24 x 40 = 960, the largest size allowed, and not the 63 cells of this 7 x
         // 9 cabin.
         l["PredefinedEntities"] = std::vector<nlohmann::json>(20000, {{"GridPosition", simtest::Cell(2, 5)}});
       }),
       "PredefinedEntities lists 20000 entries, more than the 960 cells of the largest cabin"},
  };
  for (const Case& c : cases) {
    const ToolResult result = RunTool({"check", WriteLevel(c.level)});
    EXPECT_EQ(result.exitCode, 1) << c.error << "\n" << result.out;
    EXPECT_NE(result.out.find("Level_3.txt: error: " + c.error), std::string::npos) << result.out;
    // A refused level must not be reported as ok as well.
    EXPECT_EQ(result.out.find(": ok"), std::string::npos) << result.out;
  }
}

TEST_F(ToolTest, AnExitCoveredBesideAnOpenOneIsOnlyAWarning) {
  nlohmann::json level = simtest::CabinWithBothExits();
  // Covers (3, 0), which is AvailableExits[1] because CabinWithBothExits() appends it after (3,
  // 8). The top exit stays open, so the run can still end.
  level["WallFields"].push_back(simtest::Cell(3, 0));
  const ToolResult result = RunTool({"check", WriteLevel(level)});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_NE(result.out.find("warning: AvailableExits[1] (3, 0) is covered by WallFields[6] and is no exit"),
            std::string::npos)
      << result.out;
}

TEST_F(ToolTest, TraceNamesTheLaterOfTwoPassengersListedAtOneCell) {
  nlohmann::json level = simtest::CabinWithTopExit();
  // Entries 0 and 2 share (3, 7), one step below the exit, and both have stand-up priority 0.
  // Entry 1 stays seated.
  level["PredefinedEntities"] = {simtest::Passenger(3, 7, 0, 0, 0), simtest::Passenger(0, 1, 99, 0, 0),
                                 simtest::Passenger(3, 7, 0, 0, 0, true)};
  const ToolResult result = RunTool({"run", WriteLevel(level), "--trace"});
  // The closing bracket belongs to the check: passenger 2 must be the only one moving in that
  // tick, so passenger 0 is not reported beside it.
  EXPECT_NE(result.out.find(R"("moves":[{"passenger":2,"to":[3,8]}])"), std::string::npos) << result.out;
}

// Refused before the game starts: the swap state's board would stop half built.
TEST_F(ToolTest, PlayOfALevelWhosePassengerHasNoBoardViewFails) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {simtest::Passenger(2, 5, 1, 0, 0, true), simtest::Passenger(2, 4, 1, 0, 0)};
  // The second entry is the faulty one, so the message has to name index 1 and not just the first
  // passenger.
  level["PredefinedEntities"][1]["AssetId"] = "GameElements/Nobody";
  // Bounded by --frames, should it wait for ever.
  const ToolResult result = RunTool({"play", WriteLevel(level), "--headless", "--frames", "120"}, true);
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_NE(
      result.out.find("Level_3.txt: PredefinedEntities[1].AssetId 'GameElements/Nobody' is not a passenger view key"),
      std::string::npos)
      << result.out;
}

// The commands that draw nothing start without the window's libraries.
TEST_F(ToolTest, TheToolLinksNoSdl) {
  // readelf -d lists the libraries the binary itself names, not those that they load in turn.
  const ToolResult needed = testsupport::RunCommand(
      "readelf -d " + testsupport::ShellQuote(std::string(OFFBOARD_BINARY_DIR) + "/src/app/offboard-sim/offboard-sim"));
  ASSERT_EQ(needed.exitCode, 0);
  // Proves that the list was really read; on empty output the SDL check below would pass for
  // nothing.
  EXPECT_NE(needed.out.find("libc.so"), std::string::npos) << needed.out;
  EXPECT_EQ(needed.out.find("SDL"), std::string::npos) << needed.out;
}

TEST_F(ToolTest, SolvePrintsTheMinimumOfEveryGrade) {
  const ToolResult result = RunTool({"solve", ContentLevel(3), "--json", "--jobs", "3"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  const auto lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 3u) << result.out;
  const char* grades[] = {"BAD", "MEDIUM", "GOOD"};
  // Lines come in rising grade, so line g stands for g + 1 stars. On this level one swap is the
  // minimum for all three.
  for (size_t g = 0; g < 3; ++g) {
    const nlohmann::json line = nlohmann::json::parse(lines[g]);
    EXPECT_EQ(line["grade"], grades[g]);
    EXPECT_EQ(line["status"], "found");
    EXPECT_EQ(line["swaps"], 1);
    // The witness holds in the game's own run.
    std::vector<std::string> args = {"run", ContentLevel(3)};
    for (const auto& swap : line["swap"]) args.insert(args.end(), {"--swap", swap.get<std::string>()});
    // At least, not exactly: the swap found for BAD may well earn more than one star.
    EXPECT_GE(LastLine(RunTool(args))["stars"].get<int>(), static_cast<int>(g) + 1);
  }
  // Asking for a pass searches only the lowest grade, so GOOD must not appear in the text.
  const ToolResult text = RunTool({"solve", ContentLevel(3), "--grade", "pass"});
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_NE(text.out.find("Level_3.txt BAD (1 star): 1 swap: --swap "), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("GOOD"), std::string::npos) << text.out;
}

TEST_F(ToolTest, SolveRefusesFaultyLevelsAndContradictoryOptions) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level.erase("AvailableExits");
  const ToolResult faulty = RunTool({"solve", WriteLevel(level)}, true);
  EXPECT_EQ(faulty.exitCode, 1);
  EXPECT_NE(faulty.out.find("Level_3.txt: error: AvailableExits is empty"), std::string::npos) << faulty.out;
  // The level file is a good one, so the options alone are at fault: a grade above three stars, no
  // jobs, a negative time, --all together with a file or with --max-swaps, and neither file nor
  // --all.
  const std::vector<std::vector<std::string>> usage = {
      {"solve", ContentLevel(3), "--grade", "4"},
      {"solve", ContentLevel(3), "--jobs", "0"},
      {"solve", ContentLevel(3), "--time-limit", "-1"},
      {"solve", "--all", dir_.Path().string(), ContentLevel(3)},
      {"solve", "--all", dir_.Path().string(), "--max-swaps", "2"},
      {"solve"},
  };
  for (const auto& args : usage) {
    const ToolResult result = RunTool(args, true);
    EXPECT_EQ(result.exitCode, 2) << args.back() << "\n" << result.out;
    EXPECT_NE(result.out.find("usage: offboard-sim solve"), std::string::npos) << result.out;
  }
}

// A bound the time limit cannot reach: what was proven is said, exit 1.
// Level 8 at 12 turns: its three stars need more than two swaps, and the
// search of three runs for minutes.
TEST_F(ToolTest, SolveStopsAtItsTimeLimitSayingWhatWasProven) {
  nlohmann::json level = nlohmann::json::parse(std::ifstream(ContentLevel(8)));
  level["Turns"] = 12;
  const ToolResult result =
      RunTool({"solve", WriteLevel(level, "Level_8.txt"), "--grade", "3", "--time-limit", "0.3", "--json"}, true);
  EXPECT_EQ(result.exitCode, 1) << result.out;
  // The text ends before the number, because how many swaps were ruled out within 0.3 seconds
  // depends on the machine.
  EXPECT_NE(result.out.find(R"("status":"unknown","noneBelow":)"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("the time limit stopped the search"), std::string::npos) << result.out;
}

TEST_F(ToolTest, SolveAllComparesWithTheRecordedSolutions) {
  for (int n : {3, 7})
    std::filesystem::copy_file(ContentLevel(n), dir_.Path() / ("Level_" + std::to_string(n) + ".txt"));
  // Level 3 also records the minimum for GOOD and level 7 does not, so minimalSwaps may be left
  // out.
  const nlohmann::json right = {
      {"Level_3.txt", {{"swaps", {"1,1:1,4"}}, {"close", nlohmann::json::array()}, {"minimalSwaps", {{"GOOD", 1}}}}},
      {"Level_7.txt", {{"swaps", {"0,6:2,3"}}, {"close", nlohmann::json::array()}}}};
  auto solveAll = [&](const nlohmann::json& records) {
    // Replaces the records of the previous call; the two level files stay as they are.
    std::ofstream(dir_.Path() / "solutions.json") << records.dump(2);
    return RunTool({"solve", "--all", dir_.Path().string()}, true);
  };
  // The unchanged records must agree first, so that each failure below comes from its one change.
  const ToolResult agreed = solveAll(right);
  EXPECT_EQ(agreed.exitCode, 0) << agreed.out;
  struct Case {
    std::function<void(nlohmann::json&)> change;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](nlohmann::json& r) {
         // Still lists the swap that passes alone and adds a second, so the record is longer than
         // the minimum of 1.
         r["Level_7.txt"]["swaps"] = {"0,6:2,3", "0,8:1,1"};
       },
       "Level_7.txt: passes with 1 swap, fewer than the recorded 2"},
      {[](nlohmann::json& r) { r["Level_3.txt"]["swaps"] = nlohmann::json::array(); },
       "Level_3.txt: the recorded solution no longer passes"},
      {[](nlohmann::json& r) { r["Level_3.txt"]["minimalSwaps"]["GOOD"] = 2; },
       "Level_3.txt: GOOD needs 1 swap, not the recorded 2"},
      {[](nlohmann::json& r) { r.erase("Level_7.txt"); }, "Level_7.txt: no solution recorded"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that changes do not add up.
    nlohmann::json records = right;
    c.change(records);
    const ToolResult result = solveAll(records);
    EXPECT_EQ(result.exitCode, 1) << c.message;
    EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
  }
}
