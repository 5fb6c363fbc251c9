/*
 * Turns a position in seconds into a loop number and eased progress, hands the progress to Apply
 * and runs the callbacks around it. GoTo does this for normal updates and for Complete; Finish is
 * the one place that marks a tween killed, after which GoTo does nothing. Callbacks may kill the
 * tween, so GoTo checks for that after OnStart and after Apply.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Engine time advances in steps of 1/30 s; the tolerance absorbs rounding
// so that a 0.5 s tween ends in exactly the 15th frame.
constexpr double Tolerance = 1e-7;
}  // namespace

// Loop counts of 0 and below count as one. Delay 0.2, duration 0.5 and 3 loops give 1.7.
double Tween::TotalDuration() const { return delay_ + duration_ * std::max(1, loops_); }

void Tween::GoTo(double position) {
  if (killed_ || complete_) return;
  position_ = position;
  if (position < delay_ - Tolerance) return;
  if (!started_) {
    started_ = true;
    Startup();
    if (onStart_) onStart_();
    if (killed_) return;
  }
  const double local = std::max(0.0, position - delay_);
  const bool endless = loops_ < 0;
  const int loops = std::max(1, loops_);
  int loop = 0;
  double fraction = 1.0;
  bool done = false;
  if (duration_ <= 0.0) {
    done = !endless;
  } else if (!endless && local >= duration_ * loops - Tolerance) {
    loop = loops - 1;
    done = true;
  } else {
    // With duration 0.5 and 0.7 s past the delay, loop is 1 and fraction 0.4; Yoyo then flips it
    // to 0.6.
    loop = static_cast<int>(std::floor(local / duration_ + Tolerance));
    fraction = std::clamp((local - loop * duration_) / duration_, 0.0, 1.0);
    if (fraction < Tolerance) fraction = 0.0;
  }
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0 - fraction;
  // Linear progress stays in double precision so sequence times are exact.
  const double eased = ease_ == Ease::Linear ? fraction : Evaluate(ease_, static_cast<float>(fraction));
  Apply(eased, loopType_ == LoopType::Incremental ? loop : 0);
  if (killed_) return;
  if (onUpdate_) onUpdate_();
  // One call per loop boundary passed, even several in one jump; the final loop's call comes
  // below.
  for (; lastLoop_ < loop; ++lastLoop_) {
    if (onStepComplete_) onStepComplete_();
  }
  if (done) {
    complete_ = true;
    if (onStepComplete_) onStepComplete_();
    if (onComplete_) onComplete_();
  }
}

void Tween::Complete() {
  if (killed_) return;
  if (!complete_) {
    if (!started_) GoTo(delay_);
    if (loops_ < 0) {
      GoTo(delay_ + duration_ * (lastLoop_ + 1) - Tolerance * 0.5);
      if (!complete_) {
        complete_ = true;
        if (onComplete_) onComplete_();
      }
    } else {
      GoTo(TotalDuration());
    }
  }
  Finish(true);
}

void Tween::Kill(bool complete) {
  if (complete) {
    Complete();
    return;
  }
  Finish(true);
}

void Tween::Finish(bool runCallbacks) {
  if (killed_) return;
  // Set first, so a kill from inside OnKill returns at once.
  killed_ = true;
  if (runCallbacks && onKill_) onKill_();
}

}  // namespace engine
