/*
 * Carries the flow that subcommands share. WithUsage wraps a command's body, ParseLevels throws
 * HelpRequested or UsageError inside it, and these come out as exit codes 0 and 2. Open reads and
 * builds a level and reports a failure itself, so a caller that gets null has only to return its
 * code.
 */
#include "CommandSupport.h"

namespace CommandSupport {

// Other exception types are not caught here and reach the caller.
int WithUsage(const char* command, const char* usage, const std::function<int()>& body) {
  try {
    return body();
  } catch (const HelpRequested&) {
    std::cout << usage;
    return 0;
  } catch (const UsageError& error) {
    std::cerr << "offboard-sim " << command << ": " << error.what() << "\n" << usage;
    return 2;
  }
}

std::vector<std::string> ParseLevels(const std::vector<std::string>& args, bool many, const OptionHandler& handler) {
  ArgumentCursor cursor(args);
  std::vector<std::string> levels;
  while (!cursor.Done()) {
    const std::string& arg = cursor.Next();
    if (arg == "--help" || arg == "-h") throw HelpRequested{};
    // The handler comes before the dash test and so sees plain arguments too. It must return false
    // for what it does not know, or a LEVEL would be swallowed.
    if (handler && handler(arg, cursor)) continue;
    if (!arg.empty() && arg[0] == '-') throw UsageError("unknown option '" + arg + "'");
    if (many || levels.empty()) {
      levels.push_back(arg);
    } else if (levels.front().empty()) {
      levels.front() = arg;  // an empty argument names no LEVEL
    } else {
      throw UsageError("only one LEVEL may be given");
    }
  }
  // For a single LEVEL, an empty argument followed by a.txt gives a.txt, while an empty one alone
  // counts as missing.
  if (levels.empty() || (!many && levels.front().empty())) throw UsageError("LEVEL is missing");
  return levels;
}

std::string ParseLevel(const std::vector<std::string>& args, const OptionHandler& handler) {
  return ParseLevels(args, false, handler).front();
}

void ReportLevelError(const LevelFile& file, const std::string& error, std::ostream& out, const char* label) {
  out << file.name << ": " << label << error << "\n";
}

bool ReadLevel(const std::string& path, LevelFile& file, std::ostream& out, const char* label) {
  std::string error;
  if (ReadLevelFile(path, file, error)) return true;
  ReportLevelError(file, error, out, label);
  return false;
}

std::unique_ptr<OpenLevel> Open(const std::string& path, std::ostream& out, const char* label) {
  auto level = std::make_unique<OpenLevel>();
  if (!ReadLevel(path, level->file, out, label)) return nullptr;
  std::string error;
  if (!level->session.Load(level->file, error)) {
    ReportLevelError(level->file, error, out, label);
    return nullptr;
  }
  return level;
}

}  // namespace CommandSupport
