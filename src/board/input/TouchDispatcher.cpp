/*
 * Reduces several fingers to one pointer for the board. Engine events maintain _fingersDown: its
 * first entry fires FingerDown and its return to empty fires FingerUp, while Tick separately
 * reports how the average position moves. The destructor removes the engine handlers by token, so
 * the touch input must outlive this object.
 */
#include "board/input/TouchDispatcher.h"

#include "signals/InputSignals.h"

TouchDispatcher::TouchDispatcher(ISignalBus& signalBus, engine::TouchInput& touch)
    : _signalBus(signalBus), touch_(touch) {
  downId_ = touch_.FingerDown().Add([this](const engine::Finger& finger) { StoreFingerDown(finger); });
  upId_ = touch_.FingerUp().Add([this](const engine::Finger& finger) { ReleaseFingerDown(finger); });
  tapId_ = touch_.FingerTap().Add([this](const engine::Finger& finger) { OnFingerTap(finger); });
}

TouchDispatcher::~TouchDispatcher() {
  touch_.FingerDown().Remove(downId_);
  touch_.FingerUp().Remove(upId_);
  touch_.FingerTap().Remove(tapId_);
}

// A finger that came down on a visible control belongs to that control: the
// board never sees it, so no passenger is picked up through a button, a bar
// or an open dialog.
void TouchDispatcher::StoreFingerDown(const engine::Finger& finger) {
  if (finger.startedOverGui) return;
  // The insert fails for an index already held, so a repeated down event does not fire again.
  if (!_fingersDown.insert(finger.index).second) return;
  if (_fingersDown.size() == 1) _signalBus.Fire(InputSignals::FingerDown(finger.screenPosition));
}

void TouchDispatcher::ReleaseFingerDown(const engine::Finger& finger) {
  // A finger that started on a control was not stored, so its release stops here and cannot end a
  // drag.
  if (_fingersDown.erase(finger.index) == 0) return;
  if (_fingersDown.empty()) _signalBus.Fire(InputSignals::FingerUp(finger.screenPosition));
}

void TouchDispatcher::OnFingerTap(const engine::Finger& finger) {
  if (finger.startedOverGui) return;
  _signalBus.Fire(InputSignals::FingerTap(finger.screenPosition));
}

void TouchDispatcher::Tick() {
  const auto fingers = Use.GetFingers(touch_);
  // Also keeps the division by the finger count below away from zero.
  if (fingers.empty()) return;
  engine::Vector2 current;
  engine::Vector2 previous;
  for (const engine::Finger* finger : fingers) {
    current = current + finger->screenPosition;
    previous = previous + finger->lastScreenPosition;
  }
  const float count = static_cast<float>(fingers.size());
  current = current * (1.0f / count);
  previous = previous * (1.0f / count);
  // Previous minus current: fingers at x 100 and 200 have their centre at 150; if the second moves
  // to 220 the centre is 160 and delta.x is -10.
  const engine::Vector2 delta = previous - current;
  if (delta.x == 0.0f && delta.y == 0.0f) return;
  _signalBus.Fire(InputSignals::FingerDragged(current, delta));
}
