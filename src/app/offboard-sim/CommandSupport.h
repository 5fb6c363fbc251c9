// The steps every subcommand shares: the usage and help handling, the walk
// over LEVEL and the options, and opening a level with its errors reported.
#pragma once

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Arguments.h"
#include "composition/scenario/SimSession.h"

namespace CommandSupport {

// Thrown by the argument walk on --help or -h; WithUsage prints the usage.
struct HelpRequested {};

// Runs body; --help prints the usage and gives 0, a UsageError prints the
// message and the usage and gives 2.
int WithUsage(const char* command, const char* usage, const std::function<int()>& body);

// Takes the option arg (reading its value from cursor) and returns true, or
// returns false for an option the command does not have.
using OptionHandler = std::function<bool(const std::string& arg, ArgumentCursor& cursor)>;

// Walks the arguments: options go to handler, the others are LEVELs. Usage
// errors for an unknown option, no LEVEL, or a second one unless many.
std::vector<std::string> ParseLevels(const std::vector<std::string>& args, bool many,
                                     const OptionHandler& handler = {});
// The one LEVEL of a command line.
std::string ParseLevel(const std::vector<std::string>& args, const OptionHandler& handler = {});

// Prints "name: <label>error" to out.
void ReportLevelError(const LevelFile& file, const std::string& error, std::ostream& out = std::cerr,
                      const char* label = "");

// Reads the level file; on failure reports it and returns false.
bool ReadLevel(const std::string& path, LevelFile& file, std::ostream& out = std::cerr, const char* label = "");

// A level file built in a simulation session of its own.
struct OpenLevel {
  LevelFile file;
  SimSession session;
};

// Reads and loads the level; on failure reports it and returns null.
std::unique_ptr<OpenLevel> Open(const std::string& path, std::ostream& out = std::cerr, const char* label = "");

}  // namespace CommandSupport
