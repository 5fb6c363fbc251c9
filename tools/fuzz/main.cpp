// offboard-fuzz: feeds mutated levels or recordings to their readers and
// checks that every input is read or refused with a reason -- never a crash,
// an uncaught exception or a broken promise (see Verdict.h). Case N of a run
// depends only on the seed and N, so
//   offboard-fuzz levels --seed S --first N --count 1 --save DIR
// makes one case again and writes it to DIR.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LevelTarget.h"
#include "Mutator.h"
#include "ReplayTarget.h"
#include "engine/log/Log.h"
#include "engine/util/Random.h"

namespace {

constexpr const char* Usage =
    "usage: offboard-fuzz levels|replays [--seed S] [--count N] [--first N] [--save DIR] [--stats] [FILE...]\n"
    "  Mutates the FILEs (default: the content levels, or the board test recordings) into --count inputs,\n"
    "  cases --first to --first + --count - 1 of seed --seed, and runs each through its reader.\n"
    "  --save DIR writes each input to DIR/current before it runs (so a crash leaves it there)\n"
    "  and a failing one to DIR/case-N. --stats prints the most common refusals.\n"
    "Exit 0 when every input was read or refused with a reason, 1 on the first finding, 2 for a usage error.\n";

// What a crash handler can print without allocating.
char currentCase[160] = "before the first case";

// Uses just write, strlen and raise on a fixed buffer, because the heap may be damaged or locked
// when the signal arrives.
extern "C" void OnCrash(int signal) {
  const char prefix[] = "\noffboard-fuzz: crashed in ";
  // The length leaves out the terminating zero.
  [[maybe_unused]] auto a = write(STDERR_FILENO, prefix, sizeof prefix - 1);
  [[maybe_unused]] auto b = write(STDERR_FILENO, currentCase, strlen(currentCase));
  [[maybe_unused]] auto c = write(STDERR_FILENO, "\n", 1);
  // With the default action back in place, this ends the process by the same signal, so the caller
  // sees a crash and not an ordinary exit code.
  std::raise(signal);  // the handler was reset on entry
}

struct Options {
  std::string target;
  std::uint32_t seed = 1;
  std::uint64_t count = 1000;
  std::uint64_t first = 0;
  // Left empty, no input is saved.
  std::filesystem::path save;
  bool stats = false;
  // Left empty, main fills it from DefaultCorpus.
  std::vector<std::filesystem::path> corpus;
};

bool ParseNumber(const std::string& text, std::uint64_t& value) {
  // Digits alone pass, so signs and spaces are refused. Eighteen digits stay below 10^18, which
  // fits 64 bits, so stoull cannot throw. On false, value is untouched.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) return false;
  value = std::stoull(text);
  return true;
}

std::vector<std::filesystem::path> DefaultCorpus(const std::string& target) {
  const std::filesystem::path root = OFFBOARD_SOURCE_DIR;
  const std::filesystem::path folder = target == "levels" ? root / "content/Assets/Data" : root / "tests/board/data";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // rfind from position 0 can match at the start alone, which makes it a prefix test.
    const bool wanted = target == "levels" ? name.rfind("Level_", 0) == 0 : entry.path().extension() == ".jsonl";
    if (wanted) files.push_back(entry.path());
  }
  // Directory order is unspecified, and a case picks its base text by index, so without the sort
  // the same case could start from another file.
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps the line ends and other bytes as they are in the file.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so an input saved before its run is
  // already out of the stream's buffer if that run crashes.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Independent of the case before it, so any case can be made on its own.
std::uint32_t CaseSeed(std::uint32_t seed, std::uint64_t index) {
  // The seed fills the upper half and the index is mixed in, then shifts and multiplications
  // spread each bit, so neighbouring cases get unrelated seeds. Changing a constant here changes
  // what every recorded case number means.
  std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) ^ (index + 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>(z ^ (z >> 31));
}

// The refusal without its numbers and names, to count refusals by kind.
std::string KindOf(const std::string& refusal) {
  std::string kind;
  bool quoted = false;
  for (char c : refusal) {
    // The opening quote and the name are skipped but the closing quote is kept: "entry 'abc' is
    // 12" becomes "entry ' is ".
    if (c == '\'') quoted = !quoted;
    if (quoted || (c >= '0' && c <= '9')) continue;
    kind += c;
    // Refusals that agree in their first 90 kept characters are counted together.
    if (kind.size() >= 90) break;
  }
  return kind;
}

}  // namespace

// Reads the arguments, loads the base texts, installs the crash handlers and then runs the cases
// in order until the first finding. The handlers must be in place before the loop, and currentCase
// must be set before each run.
int main(int argc, char** argv) {
  Options options;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i past the number it reads. arg still refers to the option itself, so the message
    // names the right one.
    auto value = [&](std::uint64_t& number) {
      if (i + 1 >= args.size() || !ParseNumber(args[++i], number)) {
        std::cerr << "offboard-fuzz: " << arg << " needs a whole number\n" << Usage;
        std::exit(2);
      }
    };
    std::uint64_t number = 0;
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    } else if (arg == "--seed") {
      value(number);
      // Keeps the low 32 bits, so 4294967297 acts as seed 1.
      options.seed = static_cast<std::uint32_t>(number);
    } else if (arg == "--count") {
      value(options.count);
    } else if (arg == "--first") {
      value(options.first);
    } else if (arg == "--save" && i + 1 < args.size()) {
      // As the last argument, --save has no directory to take and falls through to the usage
      // error.
      options.save = args[++i];
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (options.target.empty() && (arg == "levels" || arg == "replays")) {
      options.target = arg;
    } else if (!options.target.empty() && !arg.empty() && arg[0] != '-') {
      // The target has to come before the files. Once it is set, a second "levels" is taken as a
      // path.
      options.corpus.emplace_back(arg);
    } else {
      std::cerr << "offboard-fuzz: unexpected argument '" << arg << "'\n" << Usage;
      return 2;
    }
  }
  if (options.target.empty()) {
    std::cerr << Usage;
    return 2;
  }
  if (options.corpus.empty()) options.corpus = DefaultCorpus(options.target);
  std::vector<std::string> corpus;
  for (const auto& file : options.corpus) corpus.push_back(ReadFile(file));
  if (corpus.empty()) {
    std::cerr << "offboard-fuzz: no inputs to mutate\n";
    return 2;
  }
  if (!options.save.empty()) std::filesystem::create_directories(options.save);

  const bool levels = options.target == "levels";
  // The readers' refusals are expected by the thousand; only the verdicts matter.
  engine::Log::SetStderrEnabled(false);
  // On a stack of its own, so a stack overflow is reported too.
  static std::vector<char> crashStack(1 << 16);
  // The memory is static, so it stays valid for as long as the handlers are installed.
  stack_t alternate{};
  alternate.ss_sp = crashStack.data();
  alternate.ss_size = crashStack.size();
  sigaltstack(&alternate, nullptr);
  for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
    struct sigaction action {};
    action.sa_handler = OnCrash;
    // SA_ONSTACK moves the handler to the alternate stack, and SA_RESETHAND restores the default
    // action, which the raise in OnCrash depends on.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }

  // The process id keeps runs side by side from overwriting each other's recording.
  const auto scratch = std::filesystem::temp_directory_path() / ("offboard-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  fuzz::ReplayTarget replays(scratch / "recording.jsonl");
  fuzz::LevelTarget levelTarget;

  std::uint64_t read = 0;
  std::uint64_t refused = 0;
  std::map<std::string, std::uint64_t> kinds;
  int exitCode = 0;
  // Both numbers have at most 18 digits, so their sum cannot wrap. A first of 5 and a count of 3
  // run cases 5, 6 and 7.
  for (std::uint64_t index = options.first; index < options.first + options.count; ++index) {
    const std::uint32_t caseSeed = CaseSeed(options.seed, index);
    // Separate from the mutator's generator, so choosing the base text uses up none of its draws.
    // The choice depends on the corpus size, so a case can be repeated only with the same list of
    // files.
    engine::Random pick(caseSeed);
    const std::string& base = corpus[static_cast<size_t>(pick.RangeInt(0, static_cast<int>(corpus.size())))];
    fuzz::Mutator mutator(caseSeed);
    const std::string input =
        mutator.Mutate(base, levels ? fuzz::Mutator::Format::Document : fuzz::Mutator::Format::JsonLines);
    // Filled in before the run, since OnCrash can do no formatting. snprintf cuts a long text and
    // still ends it with a zero.
    std::snprintf(currentCase, sizeof currentCase, "%s case %llu of seed %u", options.target.c_str(),
                  static_cast<unsigned long long>(index), options.seed);
    if (!options.save.empty()) Write(options.save / "current", input);

    fuzz::Verdict verdict;
    try {
      verdict = levels ? levelTarget.Run(input, caseSeed) : replays.Run(input);
    } catch (const std::exception& error) {
      // The readers are meant to refuse bad input by verdict, so an exception that gets this far
      // counts as a finding.
      verdict = fuzz::Verdict::Finding(std::string("uncaught exception: ") + error.what());
    } catch (...) {
      verdict = fuzz::Verdict::Finding("uncaught exception of an unknown type");
    }
    if (verdict.kind == fuzz::Verdict::Kind::Finding) {
      std::cerr << "offboard-fuzz: " << currentCase << ": " << verdict.detail << "\n";
      if (!options.save.empty()) Write(options.save / ("case-" + std::to_string(index)), input);
      exitCode = 1;
      // Leaves the loop and not main, so the scratch folder is still removed and the summary
      // printed. The failing case is in neither counter.
      break;
    }
    if (verdict.kind == fuzz::Verdict::Kind::Read) {
      ++read;
    } else {
      ++refused;
      if (options.stats) ++kinds[KindOf(verdict.detail)];
    }
  }
  std::filesystem::remove_all(scratch);

  std::cout << "offboard-fuzz " << options.target << ": " << read + refused << " inputs of seed " << options.seed
            << " from case " << options.first << ": " << read << " read, " << refused << " refused\n";
  if (options.stats) {
    std::vector<std::pair<std::uint64_t, std::string>> common;
    for (const auto& [kind, count] : kinds) common.emplace_back(count, kind);
    // Sorting through reverse iterators puts the largest count first. Equal counts come in reverse
    // order of their text.
    std::sort(common.rbegin(), common.rend());
    for (size_t i = 0; i < std::min<size_t>(common.size(), 25); ++i) {
      std::cout << "  " << common[i].first << "  " << common[i].second << "\n";
    }
  }
  return exitCode;
}
