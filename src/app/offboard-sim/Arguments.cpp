/*
 * Turns the text of command-line options into cells, cell pairs and counts, throwing a UsageError
 * that names the option and quotes the text when it does not fit.
 */
#include "Arguments.h"

#include <charconv>

namespace {

bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "12abc", " 7" and empty text fail, as does a number too
  // large for int.
  return error == std::errc() && ptr == end;
}

}  // namespace

CellPosition ParseCell(const std::string& text, const std::string& option) {
  const auto comma = text.find(',');
  int x = 0;
  int y = 0;
  // Splits at the first comma only: "3,5,7" leaves "5,7" as the second part, which ParseInt
  // rejects.
  if (comma == std::string::npos || !ParseInt(text.substr(0, comma), x) || !ParseInt(text.substr(comma + 1), y)) {
    throw UsageError(option + " expects a cell X,Y, not '" + text + "'");
  }
  return {x, y};
}

std::pair<CellPosition, CellPosition> ParseCellPair(const std::string& text, const std::string& option) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) throw UsageError(option + " expects X1,Y1:X2,Y2, not '" + text + "'");
  return {ParseCell(text.substr(0, colon), option), ParseCell(text.substr(colon + 1), option)};
}

int ParseCount(const std::string& text, const std::string& option) {
  int value = 0;
  if (!ParseInt(text, value) || value < 0) throw UsageError(option + " expects a whole number, not '" + text + "'");
  return value;
}

const std::string& ArgumentCursor::ValueOf(const std::string& option) {
  if (Done()) throw UsageError(option + " needs a value");
  return Next();
}
