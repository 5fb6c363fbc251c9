// BoardFreeBand: the band of the screen the board may use -- between the
// bars the phase screens lay over its top and bottom edges (counters, door
// buttons, controls). Each bar (BoardCoverBar) is listed while it is shown;
// the camera fitter asks for the band and refits when it changes, so the
// cabin sits in what the screen leaves free in any window shape, whichever
// of board and screen was made first.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"

class BoardCoverBar;

class BoardFreeBand final {
 public:
  // Screen pixels from the lower edge.
  struct Band {
    float bottom = 0.0f;
    float top = 0.0f;
    // The columns left free beside bars at the right edge (a side panel).
    float left = 0.0f;
    float right = std::numeric_limits<float>::max();
    friend bool operator==(const Band&, const Band&) = default;
  };

  void Add(BoardCoverBar& bar);
  void Remove(BoardCoverBar& bar);
  size_t BarCount() const { return bars_.size(); }

  // From the highest upper edge of the bottom bars to the lowest lower edge
  // of the top bars, clamped to the screen, and left of the leftmost right
  // bar; none while no bar is shown.
  std::optional<Band> FreeBand(engine::Vector2 screenSize) const;

 private:
  std::vector<BoardCoverBar*> bars_;
};
