// Tween: an animation of one value over engine time, with a delay, an
// easing curve, loops and callbacks. Tweens are made by the TweenManager
// (which drives them) and handed out as TweenRef; setters chain:
//   tweens.Fade(image, 0.0f, 0.25)->SetEase(Ease::InExpo).OnComplete([&]{...});
// A tween captures its start value when its delay has passed. It ends by
// completing (callbacks run) or by being killed; either way it stops
// touching its target. A tween whose target object is destroyed is killed
// without callbacks.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class SceneObject;
class Sequence;
class TweenManager;

enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  static constexpr int InfiniteLoops = -1;
  using Callback = std::function<void()>;

  virtual ~Tween() = default;

  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Tween& SetDelay(double seconds) {
    delay_ = seconds;
    return *this;
  }
  // count: how many times it plays (InfiniteLoops: without end).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
    loops_ = count;
    loopType_ = type;
    return *this;
  }
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true) {
    relative_ = relative;
    return *this;
  }
  Tween& OnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
  }
  Tween& OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
  }
  Tween& OnStepComplete(Callback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
  }
  Tween& OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
  }
  Tween& OnKill(Callback callback) {
    onKill_ = std::move(callback);
    return *this;
  }

  // Jumps to the end (for endless loops: the end of the current loop), runs
  // the completion callback, then ends.
  void Complete();
  // Ends where it is; with complete, like Complete().
  void Kill(bool complete = false);

  bool IsActive() const { return !killed_; }
  bool IsComplete() const { return complete_; }
  bool IsPlaying() const { return !killed_ && !complete_; }
  double Duration() const { return duration_; }
  double Delay() const { return delay_; }
  int Loops() const { return loops_; }
  // Delay plus every loop; endless loops count once.
  double TotalDuration() const;
  // Position in seconds since the tween started (delay included).
  double Elapsed() const { return position_; }

  const void* Target() const { return target_; }
  SceneObject* Owner() const { return owner_; }

 protected:
  Tween(double duration, const void* target, SceneObject* owner)
      : duration_(duration), target_(target), owner_(owner) {}
  // Called once, when the delay has passed: capture start values.
  virtual void Startup() {}
  // Shows the value at eased progress t of loop `loop`.
  virtual void Apply(double t, int loop) = 0;
  // Undo to the value before Startup (sequence loops rewinding a child).
  virtual void Rewind() { Apply(0.0f, 0); }
  bool Relative() const { return relative_; }
  Ease GetEase() const { return ease_; }

 private:
  friend class Sequence;
  friend class TweenManager;

  // Moves to `position` (seconds since start); runs callbacks on the way.
  void GoTo(double position);
  void Finish(bool runCallbacks);

  double duration_;
  double delay_ = 0.0;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool relative_ = false;
  const void* target_;
  SceneObject* owner_;

  double position_ = 0.0;
  double startTime_ = 0.0;
  int lastLoop_ = 0;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool inSequence_ = false;
  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

using TweenRef = std::shared_ptr<Tween>;

}  // namespace engine
