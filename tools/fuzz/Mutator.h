// Mutator: turns a valid input (a level text, a recording) into a nearby
// faulty one, deterministically from a seed, so case N of a run can be made
// again on its own. Half the mutations edit the parsed JSON (a value swapped
// for a boundary value, a member dropped or added, a list entry repeated up
// to past the list limits), so inputs get past the JSON parser into the
// readers' own checks; the rest edit bytes (flips, cuts, repeats, inserted
// number literals and deep nesting), for the parser. Recordings are mutated
// line by line as well.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/util/Random.h"

namespace fuzz {

class Mutator final {
 public:
  enum class Format { Document, JsonLines };

  explicit Mutator(std::uint32_t seed) : random_(seed) {}

  // One to four mutations stacked on input.
  std::string Mutate(const std::string& input, Format format);

 private:
  void MutateOnce(std::string& text, Format format);
  void MutateBytes(std::string& text);
  // False when the text is no JSON or too deeply nested to write back.
  bool MutateDocument(std::string& text, bool indent);
  void MutateLines(std::string& text);
  void MutateValue(nlohmann::json& root);
  nlohmann::json BoundaryValue();
  const char* NumberLiteral();
  std::size_t Below(std::size_t count);
  bool OneIn(int chances) { return random_.RangeInt(0, chances) == 0; }

  engine::Random random_;
};

}  // namespace fuzz
