// InputSignals: touch input in screen pixels.
#pragma once

#include "engine/math/Vector.h"

struct InputSignals {
  struct FingerDragged {
    // Both arguments have the same type, so swapping them compiles: the position comes first, the
    // delta second.
    FingerDragged(engine::Vector2 fingerScreenPosition, engine::Vector2 delta)
        : FingerScreenPosition(fingerScreenPosition), Delta(delta) {}
    engine::Vector2 FingerScreenPosition;
    engine::Vector2 Delta;
  };
  struct FingerDown {
    explicit FingerDown(engine::Vector2 fingerScreenPosition) : FingerScreenPosition(fingerScreenPosition) {}
    engine::Vector2 FingerScreenPosition;
  };
  // FingerDown, FingerUp and FingerTap carry the same payload and differ only by type, which is
  // what the bus routes on.
  struct FingerUp {
    explicit FingerUp(engine::Vector2 fingerScreenPosition) : FingerScreenPosition(fingerScreenPosition) {}
    engine::Vector2 FingerScreenPosition;
  };
  struct FingerTap {
    explicit FingerTap(engine::Vector2 fingerScreenPosition) : FingerScreenPosition(fingerScreenPosition) {}
    engine::Vector2 FingerScreenPosition;
  };
};
