// Sequence: a tween made of other tweens, intervals and callbacks placed on
// its own timeline. Append puts a tween after everything so far, Join runs
// it alongside the last appended one, Insert places it at a time. A tween
// added to a sequence is driven by the sequence only. Callbacks at a time
// run in the frame in which the sequence passes that time.
#pragma once

#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
 public:
  Sequence& Append(const TweenRef& tween);
  Sequence& Join(const TweenRef& tween);
  Sequence& Insert(double time, const TweenRef& tween);
  Sequence& Prepend(const TweenRef& tween);
  Sequence& AppendInterval(double seconds);
  Sequence& PrependInterval(double seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(double time, Callback callback);

  // Public for TweenManager's factory.
  Sequence() : Tween(0.0, nullptr, nullptr) { SetEase(Ease::Linear); }

 protected:
  void Apply(double t, int loop) override;
  void Rewind() override;

 private:
  struct Entry {
    double time = 0.0;
    TweenRef tween;     // or
    Callback callback;  // a callback at `time`
    bool fired = false;
  };
  void Place(double time, const TweenRef& tween);
  void Stretch();

  std::vector<Entry> entries_;
  double lastAppendStart_ = 0.0;
  double cursor_ = -1.0;
  int cursorLoop_ = -1;
};

using SequenceRef = std::shared_ptr<Sequence>;

}  // namespace engine
