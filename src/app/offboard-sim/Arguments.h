// Arguments: small parsing helpers shared by the subcommands.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "simulation/grid/CellPosition.h"

// A usage error: printed with the subcommand's usage, exit code 2.
class UsageError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "3,5" -> (3, 5).
CellPosition ParseCell(const std::string& text, const std::string& option);
// "1,2:3,4" -> (1, 2) and (3, 4).
std::pair<CellPosition, CellPosition> ParseCellPair(const std::string& text, const std::string& option);
int ParseCount(const std::string& text, const std::string& option);

// Walks the arguments of a subcommand.
class ArgumentCursor final {
 public:
  explicit ArgumentCursor(std::vector<std::string> args) : args_(std::move(args)) {}
  bool Done() const { return next_ >= args_.size(); }
  const std::string& Next() { return args_[next_++]; }
  // The value after an option; a usage error when missing.
  const std::string& ValueOf(const std::string& option);

 private:
  std::vector<std::string> args_;
  size_t next_ = 0;
};
