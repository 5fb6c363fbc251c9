// GameUtcClock: the game's UTC clock. It starts at a given UTC time and
// moves on only with the game: by exactly 1/30 s per frame run, and by the
// jumps the engine applies as input (the machine's clock followed after a
// pause or sleep, an automation step). Every time a recording's frames and
// input hold is therefore the time they held when the session was recorded,
// so energy timers and building timers replay exactly.
#pragma once

#include "engine/frame/FrameLoop.h"
#include "engine/util/UtcClock.h"

namespace engine {

class GameUtcClock final : public IUtcClock {
 public:
  GameUtcClock(const FrameLoop& loop, UtcTicks start) : loop_(loop), start_(start) {}

  UtcTicks NowTicks() const override {
    // Whole ticks from the frame count itself, so no rounding builds up.
    const auto frames = static_cast<UtcTicks>(loop_.FrameCount());
    return start_ + jumped_ + frames * TicksPerSecond / static_cast<UtcTicks>(FrameLoop::TargetFramesPerSecond);
  }
  UtcTicks StartTicks() const { return start_; }
  // Moves the clock on (or back) by `delta` from now on.
  void Jump(UtcTicks delta) { jumped_ += delta; }

 private:
  const FrameLoop& loop_;
  UtcTicks start_;
  UtcTicks jumped_ = 0;
};

}  // namespace engine
