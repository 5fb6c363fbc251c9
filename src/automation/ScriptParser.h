// ScriptParser: reads an automation script -- one step a line, `#` starts a
// comment line, blank lines are skipped -- into steps. The first malformed
// line stops the parse with its line number and what is wrong, so a script
// is either run whole or refused before its first frame.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "automation/ScriptStep.h"

struct ParsedScript {
  std::vector<ScriptStep> steps;
  int errorLine = 0;  // 0: the script is good
  std::string error;

  bool Ok() const { return error.empty(); }
  // "FILE:LINE: why", or "FILE: why" when the file cannot be read.
  std::string Describe(const std::filesystem::path& file) const {
    return file.string() + (errorLine > 0 ? ":" + std::to_string(errorLine) : "") + ": " + error;
  }
};

class ScriptParser final {
 public:
  static ParsedScript Parse(const std::string& text);
  // errorLine 0 with an error when the file cannot be read.
  static ParsedScript ParseFile(const std::filesystem::path& file);
  // One line; throws std::invalid_argument with the reason when malformed.
  static ScriptStep ParseLine(const std::string& line, int number);
};
