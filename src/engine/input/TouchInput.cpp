/*
 * Tracks the fingers that are down and turns their presses and releases into down, up, tap and
 * swipe events. BeginFrame has to come before the frame's pointer calls, or ScreenDelta loses the
 * movement already made. Moves raise no event; they update the position and the moved flag that
 * PointerUp later judges.
 */
#include "engine/input/TouchInput.h"

#include <algorithm>

#include "engine/frame/FrameLoop.h"
#include "engine/scene/Scene.h"

namespace engine {

const Finger* TouchInput::FindFinger(int index) const {
  for (const auto& f : fingers_) {
    if (f.index == index) return &f;
  }
  return nullptr;
}

Finger* TouchInput::Find(int index) { return const_cast<Finger*>(FindFinger(index)); }

// Falls back to 1 when the canvas scale is zero or negative, since ScaledDelta divides by the
// result.
float TouchInput::ScalingFactor() const {
  const float scale = scene_.CanvasScale();
  return scale > 0.0f ? scale : 1.0f;
}

void TouchInput::BeginFrame() {
  for (auto& f : fingers_) f.lastScreenPosition = f.screenPosition;
}

void TouchInput::PointerDown(int index, Vector2 position, bool overGui) {
  // A second press without a release first ends the old one, so an index appears at most once in
  // the list.
  if (Find(index)) PointerUp(index, position);
  Finger finger;
  finger.index = index;
  finger.screenPosition = finger.lastScreenPosition = finger.startScreenPosition = position;
  finger.startTime = loop_.Time();
  finger.startedOverGui = overGui;
  fingers_.push_back(finger);
  fingerDown_.Invoke(fingers_.back());
}

void TouchInput::PointerMove(int index, Vector2 position) {
  Finger* finger = Find(index);
  if (!finger) return;
  finger->screenPosition = position;
  // The flag stays set even if the finger returns. At a scale of 2, 50 pixels are 25 units, beyond
  // the 20 allowed, so no tap follows.
  if (ScaledDelta(finger->SwipeScreenDelta()).Length() > TapThreshold) finger->moved = true;
}

void TouchInput::PointerUp(int index, Vector2 position) {
  Finger* found = Find(index);
  if (!found) return;
  found->screenPosition = position;
  found->isDown = false;
  if (ScaledDelta(found->SwipeScreenDelta()).Length() > TapThreshold) found->moved = true;
  // Copied and erased before the events fire, so handlers no longer find this finger in Fingers().
  const Finger finger = *found;
  fingers_.erase(fingers_.begin() + (found - fingers_.data()));
  const double held = loop_.Time() - finger.startTime;
  fingerUp_.Invoke(finger);
  // The small margin absorbs rounding: 15 frames of 1/30 s may compute as slightly more than 0.5.
  if (!finger.moved && held <= TapSeconds + 1e-9) fingerTap_.Invoke(finger);
  if (held <= SwipeSeconds + 1e-9 && ScaledDelta(finger.SwipeScreenDelta()).Length() >= SwipeThreshold) {
    fingerSwipe_.Invoke(finger);
  }
}

// The pointers refer into the TouchInput's own vector, so use them before the next press or
// release.
std::vector<const Finger*> FingerFilter::GetFingers(const TouchInput& touch) const {
  std::vector<const Finger*> result;
  for (const auto& finger : touch.Fingers()) {
    if (ignoreStartedOverGui && finger.startedOverGui) continue;
    result.push_back(&finger);
  }
  return result;
}

}  // namespace engine
