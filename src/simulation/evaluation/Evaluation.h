// Evaluation: the grade of a run; the value is also the number of stars.
#pragma once

#include <string_view>

enum class Evaluation : int { FAILED = 0, BAD = 1, MEDIUM = 2, GOOD = 3 };

constexpr std::string_view ToString(Evaluation evaluation) {
  switch (evaluation) {
    case Evaluation::FAILED:
      return "FAILED";
    case Evaluation::BAD:
      return "BAD";
    case Evaluation::MEDIUM:
      return "MEDIUM";
    case Evaluation::GOOD:
      return "GOOD";
  }
  return "FAILED";
}
