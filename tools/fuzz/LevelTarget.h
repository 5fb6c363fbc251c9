// LevelTarget: one level text through the level reader and builder, and,
// when they accept it, through what the game then does with a level: the
// writer (whose text the reader must accept and write again unchanged), the
// game model's selection, a run of at most MaxTicks ticks with door presses,
// and path look-ups from random cells, inside the grid and far outside it.
#pragma once

#include <cstdint>
#include <string>

#include "Verdict.h"

namespace fuzz {

class LevelTarget final {
 public:
  static constexpr int MaxTicks = 60;

  // seed picks the door presses and the path look-ups.
  Verdict Run(const std::string& text, std::uint32_t seed);
};

}  // namespace fuzz
