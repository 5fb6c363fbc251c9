// Verdict: what a reader made of one input. Read and Refused are both fine;
// a Finding is a broken promise of the reader (a refusal without a reason,
// a level the writer writes but the reader refuses) and fails the run.
// Crashes and uncaught exceptions are caught by the driver, not here.
#pragma once

#include <string>

namespace fuzz {

struct Verdict {
  enum class Kind { Read, Refused, Finding };
  Kind kind = Kind::Read;
  std::string detail;  // the refusal or the finding

  static Verdict Read() { return {Kind::Read, {}}; }
  static Verdict Refused(std::string why) { return {Kind::Refused, std::move(why)}; }
  static Verdict Finding(std::string what) { return {Kind::Finding, std::move(what)}; }
};

}  // namespace fuzz
