/*
 * Turns the arguments of the solve command into a search for the fewest swaps that reach each
 * grade, for one level or a whole directory. A level is opened and checked, reduced to a FastLevel
 * and searched by SolveLevel, and each solution found is then replayed through a SimSession. For a
 * directory, a background thread runs the searches while the calling thread takes the results in
 * level order, so confirming, printing and comparing with solutions.json stay on one thread.
 * Answers go to standard output, progress and complaints to standard error. Usage errors are
 * thrown and left to CommandSupport::WithUsage.
 */
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "CommandSupport.h"
#include "Commands.h"
#include "composition/scenario/Scenario.h"
#include "composition/scenario/SimSession.h"
#include "simulation/fast/FastLevel.h"
#include "simulation/grid/IMap.h"
#include "simulation/level/LevelFileName.h"
#include "simulation/solver/LevelSolver.h"

namespace Commands {

const char* const SolveUsage =
    "usage: offboard-sim solve LEVEL [--max-swaps K] [--grade pass|1|2|3] [--jobs N] [--time-limit S] [--json]\n"
    "       offboard-sim solve --all DIR [--jobs N] [--time-limit S] [--json]\n"
    "  finds for each grade the fewest swaps (drags, and door presses where a door can be closed)\n"
    "  that reach it, with one solution as run --swap/--close arguments, or proves that none exists\n"
    "  within K drags (default: the level's TotalSwaps). The search is exhaustive up to the bound.\n"
    "  --grade       only that grade (pass is 1 star)\n"
    "  --jobs N      threads (default: one per core); the answers are the same for any N\n"
    "  --time-limit  stop each level's search after S seconds and say what was proven (exit 1)\n"
    "  --json        one JSON object per grade\n"
    "  --all DIR     every Level_N.txt of DIR, compared with DIR/solutions.json: fails when a\n"
    "                recorded solution no longer passes or the search passes with fewer swaps.\n"
    "Exit 0 when every answer is proven, 1 for a faulty level, a search the time limit stopped\n"
    "or a --all mismatch, 2 for a usage error.\n";

namespace {

// What the argument loop gathers. The solver part is handed to the search, and an empty all
// selects the mode for a single level.
struct SolveSettings {
  SolverOptions solver;
  bool json = false;
  std::string all;
};

// Writes a drag as from and to cells, so (3,4) onto (5,0) becomes 3,4:5,0. The text output puts
// this after --swap, so it has to stay in the form that run accepts.
std::string DragText(const SolverDrag& drag) {
  return std::to_string(drag.from.x) + "," + std::to_string(drag.from.y) + ":" + std::to_string(drag.to.x) + "," +
         std::to_string(drag.to.y);
}

const char* DoorText(DoorControlDoor door) { return door == DoorControlDoor::UP ? "up" : "down"; }

std::string Swaps(int n) { return std::to_string(n) + (n == 1 ? " swap" : " swaps"); }

// Takes the whole text or throws: "1.5" gives 1.5, while "5s" fails because parsing stops before
// the end, and an empty text fails in from_chars.
double ParseSeconds(const std::string& text, const std::string& option) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The test is written as !(value > 0.0) so that NaN is refused along with zero and negative
  // numbers. from_chars also reads "inf", which only the isfinite test turns away.
  if (error != std::errc() || ptr != end || !(value > 0.0) || !std::isfinite(value)) {
    throw UsageError(option + " expects a number of seconds above 0, not '" + text + "'");
  }
  return value;
}

// Returns the grade as a number of stars; "pass" and "1" are the same request.
int ParseGrade(const std::string& text) {
  if (text == "pass" || text == "1") return 1;
  if (text == "2") return 2;
  if (text == "3") return 3;
  throw UsageError("--grade expects pass, 1, 2 or 3, not '" + text + "'");
}

// Shows the search's progress on one line of a terminal.
class ProgressLine final {
 public:
  explicit ProgressLine(const std::string& name) : name_(name), shown_(isatty(STDERR_FILENO) != 0) {}
  ~ProgressLine() {
    if (drawn_) std::cerr << "\r\033[K" << std::flush;
  }
  // The returned function keeps a pointer to this object, so the ProgressLine must outlive the
  // search that calls it. When standard error is not a terminal the function is empty, which keeps
  // control sequences out of redirected output.
  std::function<void(const SolverProgress&)> Callback() {
    if (!shown_) return {};
    return [this](const SolverProgress& p) {
      std::ostringstream line;
      line << name_ << ": " << p.cost << " swaps, " << p.arrangements << " arrangements, " << p.runs << " runs";
      // The rate is left out until some time has passed, which avoids a division by zero.
      if (p.seconds > 0) line << " (" << static_cast<long long>(static_cast<double>(p.runs) / p.seconds) << "/s)";
      line << ", best:";
      for (size_t g = 0; g < p.found.size(); ++g) {
        // Index g stands for g + 1 stars and a negative count for no solution yet: found values 3,
        // 5, -1 are shown as 1*=3 2*=5 3*=-.
        line << " " << g + 1 << "*=" << (p.found[g] < 0 ? std::string("-") : std::to_string(p.found[g]));
      }
      line << ", " << static_cast<long long>(p.seconds) << " s";
      // The carriage return and the erase sequence clear the previous text first, so a shorter
      // line leaves no remains of a longer one.
      std::cerr << "\r\033[K" << line.str() << std::flush;
      drawn_ = true;
    };
  }

 private:
  std::string name_;
  bool shown_;
  // Set once something has been drawn, so the destructor erases the line only when there is one.
  bool drawn_ = false;
};

// The witness again, through the game's own model: the search runs on the
// lean core, the answer is the game's.
bool ConfirmedByTheGame(const LevelFile& file, const GradeAnswer& answer, std::string& why) {
  // Replays the answer in a session loaded afresh from the file, so neither the search nor an
  // earlier replay can influence it. On false, why holds the reason: a load error, a run that did
  // not finish, or a grade that is too low.
  SimSession session;
  std::string error;
  if (!session.Load(file, error)) {
    why = error;
    return false;
  }
  ScenarioOptions options;
  for (const SolverDrag& drag : answer.drags) options.swaps.push_back({drag.from, drag.to});
  options.closes = answer.closes;
  const ScenarioOutcome outcome = RunScenario(session, options);
  if (outcome.status != ScenarioOutcome::Status::Finished) {
    why = outcome.message;
    return false;
  }
  // Grades are compared as numbers, so a better result than promised also counts: an answer for 2
  // stars holds when the game gives 3, and fails when it gives 1.
  if (static_cast<int>(outcome.result) < static_cast<int>(answer.grade)) {
    why = "the game's run grades it " + std::string(ToString(outcome.result));
    return false;
  }
  return true;
}

void Print(const std::string& name, const SolveResult& result, bool json) {
  for (const GradeAnswer& answer : result.grades) {
    const int stars = static_cast<int>(answer.grade);
    if (json) {
      // ordered_json keeps the keys in the order they are added here, which gives each line a
      // stable layout.
      nlohmann::ordered_json line;
      line["level"] = name;
      line["grade"] = std::string(ToString(answer.grade));
      line["stars"] = stars;
      switch (answer.status) {
        case GradeAnswer::Status::Found:
          line["status"] = "found";
          line["swaps"] = answer.swaps;
          line["swap"] = nlohmann::ordered_json::array();
          for (const SolverDrag& drag : answer.drags) line["swap"].push_back(DragText(drag));
          line["close"] = nlohmann::ordered_json::array();
          for (DoorControlDoor door : answer.closes) line["close"].push_back(DoorText(door));
          line["ticks"] = answer.ticks;
          line["deboardedKeyCharacters"] = answer.deboardedKeyCharacters;
          break;
        case GradeAnswer::Status::None:
          line["status"] = "none";
          line["maxSwaps"] = result.maxSwaps;
          // A reason is present when the grade is out of reach whatever the number of swaps;
          // without one, the proof covers only maxSwaps.
          if (!answer.reason.empty()) line["reason"] = answer.reason;
          break;
        case GradeAnswer::Status::Unknown:
          line["status"] = "unknown";
          // provenAbove is the first swap count that is still open. With 4, the counts 0 to 3 are
          // proven to have no solution and the search of 4 did not finish.
          line["noneBelow"] = answer.provenAbove;
          break;
      }
      std::cout << line.dump() << "\n";
      continue;
    }
    std::cout << name << " " << ToString(answer.grade) << " (" << stars << (stars == 1 ? " star" : " stars") << "): ";
    switch (answer.status) {
      case GradeAnswer::Status::Found: {
        std::cout << Swaps(answer.swaps) << ":";
        if (answer.drags.empty() && answer.closes.empty()) std::cout << " none needed";
        for (const SolverDrag& drag : answer.drags) std::cout << " --swap " << DragText(drag);
        for (DoorControlDoor door : answer.closes) std::cout << " --close " << DoorText(door);
        std::cout << " (proven minimum; " << answer.ticks << " ticks, " << answer.deboardedKeyCharacters
                  << " key characters out)\n";
        break;
      }
      case GradeAnswer::Status::None:
        if (!answer.reason.empty()) {
          std::cout << "unreachable with any number of swaps: " << answer.reason << "\n";
        } else {
          std::cout << "none within " << Swaps(result.maxSwaps) << " and any door presses (proven)\n";
        }
        break;
      case GradeAnswer::Status::Unknown:
        std::cout << "unknown: none with fewer than " << Swaps(answer.provenAbove) << " (proven); the search of "
                  << answer.provenAbove << " did not finish\n";
        break;
    }
  }
  // The summary is left out in JSON mode, so what Print writes there is one object per line and
  // nothing else.
  if (!json) {
    std::cout << name << ": " << result.arrangements << " arrangements, " << result.runs << " runs in "
              << static_cast<double>(static_cast<long long>(result.seconds * 1000)) / 1000.0 << " s on " << result.jobs
              << (result.jobs == 1 ? " job" : " jobs") << "\n";
  }
}

// Builds the search's own level from the session's active map. Entities are identified by the
// index the session gives them.
FastLevel FastLevelOf(CommandSupport::OpenLevel& opened) {
  SimSession& session = opened.session;
  return FastLevel::FromMap(session.ActiveMap(), [&session](const IGridEntity* e) { return session.IndexOf(e); });
}

// False when a witness does not hold in the game's run.
bool Confirmed(const CommandSupport::OpenLevel& opened, const SolveResult& result) {
  // The loop goes on after a failure so that each bad answer gets its own message. Answers with
  // status None or Unknown have no solution to replay and are passed over.
  bool confirmed = true;
  for (const GradeAnswer& answer : result.grades) {
    std::string why;
    if (answer.status == GradeAnswer::Status::Found && !ConfirmedByTheGame(opened.file, answer, why)) {
      std::cerr << opened.file.name << ": the solution found for " << ToString(answer.grade)
                << " does not hold in the game's run: " << why << "\n";
      confirmed = false;
    }
  }
  return confirmed;
}

// Solves one opened level; false when a witness is not confirmed.
bool SolveOpened(CommandSupport::OpenLevel& opened, const SolveSettings& settings, SolveResult& result) {
  const FastLevel level = FastLevelOf(opened);
  // Declared before the search and alive until the return, because the callback stored in options
  // points to it.
  ProgressLine progress(opened.file.name);
  // A copy, since the settings are const and the progress callback belongs to this level alone.
  SolverOptions options = settings.solver;
  options.progress = progress.Callback();
  result = SolveLevel(level, options);
  return Confirmed(opened, result);
}

// Returns null both when the level cannot be opened and when it has errors, so callers need only
// one test. The errors are all reported before the level is given up, so a designer sees them
// together.
std::unique_ptr<CommandSupport::OpenLevel> OpenChecked(const std::string& path) {
  auto opened = CommandSupport::Open(path);
  if (!opened) return nullptr;
  const auto errors = LevelErrors(opened->session);
  for (const std::string& error : errors) CommandSupport::ReportLevelError(opened->file, error, std::cerr, "error: ");
  return errors.empty() ? std::move(opened) : nullptr;
}

int SolveOne(const std::string& path, const SolveSettings& settings) {
  auto opened = OpenChecked(path);
  if (!opened) return 1;
  SolveResult result;
  const bool confirmed = SolveOpened(*opened, settings, result);
  // Printed before the exit code is chosen, so the answers appear even when one was not confirmed
  // or the search stopped early.
  Print(opened->file.name, result, settings.json);
  if (!confirmed) return 1;
  // An early stop gives exit code 1 even if some grades were proven; outOfMemory only selects
  // which cause the message names.
  if (result.timedOut) {
    std::cerr << "offboard-sim solve: " << opened->file.name << ": "
              << (result.outOfMemory ? "the search grew past the arrangements it can keep"
                                     : "the time limit stopped the search")
              << "; the answers marked unknown are not proven\n";
    return 1;
  }
  return 0;
}

int SolveAll(const SolveSettings& settings) {
  namespace fs = std::filesystem;
  std::error_code status;
  if (!fs::is_directory(settings.all, status)) {
    std::cerr << "offboard-sim solve: --all " << settings.all << " is not a directory\n";
    return 1;
  }
  const fs::path recordPath = fs::path(settings.all) / "solutions.json";
  nlohmann::json records;
  try {
    std::ifstream in(recordPath);
    if (!in) throw std::runtime_error("cannot be read");
    records = nlohmann::json::parse(in);
  } catch (const std::exception& error) {
    std::cerr << "offboard-sim solve: " << recordPath.string() << ": " << error.what() << "\n";
    return 1;
  }
  std::map<int, fs::path> levels;
  for (const auto& entry : fs::directory_iterator(settings.all, status)) {
    const auto index = LevelFileName::LevelIndexOf(entry.path().filename().string());
    // The map is keyed by the level number, so levels are visited in numeric order, Level_2 before
    // Level_10, whatever order the directory lists them in. Should two files give the same number,
    // the one listed last is kept.
    if (index && entry.path().filename().string().rfind("Level_", 0) == 0) levels[*index] = entry.path();
  }
  // The levels are opened and checked here, solved a few at a time on
  // threads of their own (a search waits for its slowest job at the end of
  // each layer, which leaves cores idle on the many small levels), and
  // confirmed and reported here in their order. The searches use nothing
  // but their own FastLevel.
  struct Solving {
    std::unique_ptr<CommandSupport::OpenLevel> opened;
    std::optional<FastLevel> level;
    SolveResult result;
    bool done = false;
  };
  std::vector<Solving> solving;
  for (const auto& [index, path] : levels) {
    Solving entry;
    entry.opened = OpenChecked(path.string());
    // A level that failed to open keeps its entry without a FastLevel. The search thread then just
    // marks it done, and the loop below counts it as a failure.
    if (entry.opened) entry.level.emplace(FastLevelOf(*entry.opened));
    solving.push_back(std::move(entry));
  }
  std::mutex mutex;
  std::condition_variable solved;
  SolverOptions options = settings.solver;
  // Several searches may run at the same time and would overwrite each other's progress line, so
  // they get no callback; the loop below draws a single line for the whole directory.
  options.progress = {};
  // One thread asked for is one thread: then the levels go one by one.
  std::jthread searches([&, atOnce = settings.solver.jobs == 1 ? 1 : 3] {
    SolveSeveralAtOnce(solving.size(), atOnce, [&](size_t i) {
      SolveResult result;
      if (solving[i].level) result = SolveLevel(*solving[i].level, options);
      // The search itself runs without the lock, so levels do not hold each other up; only the
      // handing over of a result is guarded.
      std::lock_guard lock(mutex);
      solving[i].result = std::move(result);
      solving[i].done = true;
      solved.notify_all();
    });
  });
  const bool showProgress = isatty(STDERR_FILENO) != 0;
  const auto started = std::chrono::steady_clock::now();

  bool failed = false;
  bool timedOut = false;
  for (size_t i = 0; i < solving.size(); ++i) {
    if (showProgress) {
      const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      std::cerr << "\r\033[K--all: " << i << " of " << solving.size() << " levels done, "
                << static_cast<long long>(seconds) << " s" << std::flush;
    }
    {
      std::unique_lock lock(mutex);
      // The predicate covers a level that was finished before the wait began, when its
      // notification has already passed. Once done is seen as true the search thread no longer
      // touches this entry, so its result is read below without the lock.
      solved.wait(lock, [&] { return solving[i].done; });
    }
    if (showProgress) std::cerr << "\r\033[K" << std::flush;
    auto& opened = solving[i].opened;
    if (!opened) {
      failed = true;
      continue;
    }
    const std::string name = opened->file.name;
    // contains is asked first because operator[] on a mutable json object would add a null entry
    // for a name that is not there.
    const nlohmann::json* record = records.contains(name) ? &records[name] : nullptr;
    const SolveResult& result = solving[i].result;
    if (!Confirmed(*opened, result)) failed = true;
    Print(name, result, settings.json);
    // Remembered rather than acted on, so one stopped search does not keep the remaining levels
    // from being reported.
    timedOut = timedOut || result.timedOut;
    if (!record) {
      std::cerr << name << ": no solution recorded in solutions.json\n";
      failed = true;
      continue;
    }
    // The recorded solution, run in the game.
    SimSession session;
    std::string error;
    session.Load(opened->file, error);
    // Hides the solver's options of the outer scope, which the search thread is still reading;
    // only this level's scenario is filled in here.
    ScenarioOptions options;
    try {
      for (const auto& swap : (*record)["swaps"]) {
        const auto [from, to] = ParseCellPair(swap.get<std::string>(), "swaps");
        options.swaps.push_back({from, to});
      }
      for (const auto& door : (*record)["close"]) {
        options.closes.push_back(door.get<std::string>() == "up" ? DoorControlDoor::UP : DoorControlDoor::DOWN);
      }
    } catch (const std::exception& bad) {
      std::cerr << name << ": the recorded solution cannot be read: " << bad.what() << "\n";
      failed = true;
      continue;
    }
    const ScenarioOutcome outcome = RunScenario(session, options);
    // A recorded solution that does not finish or fails ends the checks for this level, since its
    // swap count is no measure for the searched minimum.
    if (outcome.status != ScenarioOutcome::Status::Finished || outcome.result == Evaluation::FAILED) {
      std::cerr << name << ": the recorded solution no longer passes"
                << (outcome.message.empty() ? "" : ": " + outcome.message) << "\n";
      failed = true;
      continue;
    }
    const nlohmann::json minima = record->value("minimalSwaps", nlohmann::json::object());
    for (const GradeAnswer& answer : result.grades) {
      const bool found = answer.status == GradeAnswer::Status::Found;
      const std::string grade(ToString(answer.grade));
      // Compares the search's plain pass with the swaps the recorded run really used: 3 found
      // against 4 used is a mismatch, while an equal count is accepted.
      if (answer.grade == Evaluation::BAD && found && answer.swaps < outcome.usedSwaps) {
        std::cerr << name << ": passes with " << Swaps(answer.swaps) << ", fewer than the recorded "
                  << outcome.usedSwaps << "\n";
        failed = true;
      }
      // A recorded minimum per grade: a number, or null for none within the level's swaps.
      if (!minima.contains(grade) || answer.status == GradeAnswer::Status::Unknown) continue;
      const nlohmann::json& recorded = minima[grade];
      // With null recorded, finding any solution is the mismatch. With a number such as 3, both
      // finding none and finding a different count are.
      if (recorded.is_null() ? found : (!found || answer.swaps != recorded.get<int>())) {
        std::cerr << name << ": " << grade << " needs "
                  << (found ? Swaps(answer.swaps) : "more swaps than the level has") << ", not the recorded "
                  << (recorded.is_null() ? std::string("none") : recorded.dump()) << "\n";
        failed = true;
      }
    }
  }
  if (timedOut)
    std::cerr << "offboard-sim solve: the time limit stopped a search; its unknown answers are not proven\n";
  return failed || timedOut ? 1 : 0;
}

}  // namespace

int Solve(const std::vector<std::string>& args) {
  return CommandSupport::WithUsage("solve", SolveUsage, [&] {
    SolveSettings settings;
    // These two flags record that an option was given, which its value alone cannot show, so that
    // --all can refuse it.
    bool maxSwapsGiven = false;
    bool gradeGiven = false;
    std::vector<std::string> rest;
    ArgumentCursor cursor(args);
    while (!cursor.Done()) {
      const std::string& arg = cursor.Next();
      // Leaves the loop at once, so arguments after --help are not looked at, though a bad one
      // before it is reported first.
      if (arg == "--help" || arg == "-h") throw CommandSupport::HelpRequested{};
      if (arg == "--max-swaps") {
        settings.solver.maxSwaps = ParseCount(cursor.ValueOf(arg), arg);
        maxSwapsGiven = true;
      } else if (arg == "--grade") {
        settings.solver.onlyGrade = ParseGrade(cursor.ValueOf(arg));
        gradeGiven = true;
      } else if (arg == "--jobs") {
        settings.solver.jobs = ParseCount(cursor.ValueOf(arg), arg);
        if (settings.solver.jobs < 1) throw UsageError("--jobs expects at least 1");
      } else if (arg == "--time-limit") {
        settings.solver.timeLimitSeconds = ParseSeconds(cursor.ValueOf(arg), arg);
      } else if (arg == "--json") {
        settings.json = true;
      } else if (arg == "--all") {
        settings.all = cursor.ValueOf(arg);
      } else if (!arg.empty() && arg[0] == '-') {
        throw UsageError("unknown option '" + arg + "'");
      } else {
        rest.push_back(arg);
      }
    }
    // Checked after the loop, so the combinations are judged the same way in whatever order the
    // options were given.
    if (!settings.all.empty()) {
      if (!rest.empty()) throw UsageError("--all DIR takes no LEVEL");
      if (maxSwapsGiven || gradeGiven) throw UsageError("--all solves every grade within each level's TotalSwaps");
      return SolveAll(settings);
    }
    if (rest.empty() || rest.front().empty()) throw UsageError("LEVEL is missing");
    if (rest.size() > 1) throw UsageError("only one LEVEL may be given");
    return SolveOne(rest.front(), settings);
  });
}

}  // namespace Commands
