/*
 * Keeps tweens and callbacks in one list sorted by time and plays them from a single position. The
 * building calls add or shift entries and grow the length; Tween::GoTo then calls Apply, which
 * turns progress into a time and gives each child its own position. Children are marked as
 * belonging to a sequence, so the TweenManager no longer advances them.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
constexpr double Tolerance = 1e-7;
}

// A null tween is ignored. upper_bound puts an entry after others with the same time, so ties play
// in the order they were added.
void Sequence::Place(double time, const TweenRef& tween) {
  if (!tween) return;
  tween->inSequence_ = true;
  Entry entry;
  entry.time = time;
  entry.tween = tween;
  auto at =
      std::upper_bound(entries_.begin(), entries_.end(), time, [](double t, const Entry& e) { return t < e.time; });
  entries_.insert(at, std::move(entry));
  Stretch();
}

// Measures every child again, so a delay or loop count set since an earlier placement counts too;
// the length never shrinks.
void Sequence::Stretch() {
  for (const auto& e : entries_) {
    const double end = e.time + (e.tween ? e.tween->TotalDuration() : 0.0);
    duration_ = std::max(duration_, end);
  }
}

Sequence& Sequence::Append(const TweenRef& tween) {
  // Taken before Place grows the length: after a 0.5 s tween and an interval of 0.25, the next
  // append starts at 0.75, and so does a Join after it.
  lastAppendStart_ = duration_;
  Place(duration_, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
  Place(lastAppendStart_, tween);
  return *this;
}

Sequence& Sequence::Insert(double time, const TweenRef& tween) {
  Place(time, tween);
  return *this;
}

Sequence& Sequence::Prepend(const TweenRef& tween) {
  if (!tween) return *this;
  const double shift = tween->TotalDuration();
  for (auto& e : entries_) e.time += shift;
  duration_ += shift;
  lastAppendStart_ += shift;
  Place(0.0, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  duration_ += seconds;
  return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
  for (auto& e : entries_) e.time += seconds;
  duration_ += seconds;
  lastAppendStart_ += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) { return InsertCallback(duration_, std::move(callback)); }

Sequence& Sequence::InsertCallback(double time, Callback callback) {
  Entry entry;
  entry.time = time;
  entry.callback = std::move(callback);
  auto at =
      std::upper_bound(entries_.begin(), entries_.end(), time, [](double t, const Entry& e) { return t < e.time; });
  entries_.insert(at, std::move(entry));
  duration_ = std::max(duration_, time);
  return *this;
}

void Sequence::Rewind() {
  // Backwards, so when two children animate the same value, the earliest restores its start last.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    it->fired = false;
    if (it->tween && it->tween->started_) {
      it->tween->complete_ = false;
      it->tween->lastLoop_ = 0;
      it->tween->Rewind();
    }
  }
  cursor_ = -1.0;
}

void Sequence::Apply(double t, int loop) {
  if (loop != cursorLoop_) {
    if (cursorLoop_ >= 0) Rewind();
    cursorLoop_ = loop;
  }
  const double time = t * Duration();
  // Entries are in time order, so callbacks and tweens interleave as placed.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (!IsActive()) return;
    if (entry.callback) {
      if (!entry.fired && time >= entry.time - Tolerance) {
        // Set before the call, so a callback that completes the sequence does not fire itself
        // again.
        entry.fired = true;
        entry.callback();
      }
      continue;
    }
    // A child whose object was destroyed must not touch it again.
    if (entry.tween->owner_ && entry.tween->owner_->IsDestroyed()) {
      entry.tween->Finish(false);
      continue;
    }
    const double childPosition = time - entry.time;
    if (childPosition < -Tolerance) continue;
    // Capped at the child's end, so a step that lands past it still completes the child.
    entry.tween->GoTo(std::min(std::max(childPosition, 0.0), entry.tween->TotalDuration()));
  }
  cursor_ = time;
}

}  // namespace engine
