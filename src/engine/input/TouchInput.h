// TouchInput: the touch facility. Reports finger down, finger up, tap and
// swipe with screen positions (pixels from the lower-left corner), for the
// mouse (finger 0) and touch fingers alike, and keeps the fingers that are
// down with their current and previous-frame positions. Distances are
// compared in canvas units (ScalingFactor pixels each), so thresholds and
// swipe deltas do not depend on the screen's resolution.
//
// Each finger remembers whether it started on a UI control; a FingerFilter
// that ignores such fingers keeps board input from reacting to presses on
// buttons.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/util/Event.h"

namespace engine {

class FrameLoop;
class Scene;

struct Finger {
  int index = 0;
  Vector2 screenPosition;
  Vector2 lastScreenPosition;  // at the end of the previous frame
  Vector2 startScreenPosition;
  double startTime = 0.0;  // engine time of the press
  bool startedOverGui = false;
  bool isDown = true;
  bool moved = false;  // went beyond the tap threshold

  Vector2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
  Vector2 SwipeScreenDelta() const { return screenPosition - startScreenPosition; }
};

class TouchInput final {
 public:
  static constexpr double TapSeconds = 0.5;       // longest press that is a tap
  static constexpr float TapThreshold = 20.0f;    // canvas units a tap may move
  static constexpr double SwipeSeconds = 0.5;     // longest press that is a swipe
  static constexpr float SwipeThreshold = 50.0f;  // canvas units a swipe must cover

  TouchInput(FrameLoop& loop, Scene& scene) : loop_(loop), scene_(scene) {}

  Event<const Finger&>::Sink FingerDown() { return fingerDown_; }
  Event<const Finger&>::Sink FingerUp() { return fingerUp_; }
  Event<const Finger&>::Sink FingerTap() { return fingerTap_; }
  Event<const Finger&>::Sink FingerSwipe() { return fingerSwipe_; }

  const std::vector<Finger>& Fingers() const { return fingers_; }
  const Finger* FindFinger(int index) const;
  // Pixels per canvas unit.
  float ScalingFactor() const;
  Vector2 ScaledDelta(Vector2 pixels) const { return pixels * (1.0f / ScalingFactor()); }

  // Driven by the engine's input step.
  void BeginFrame();
  void PointerDown(int finger, Vector2 position, bool overGui);
  void PointerMove(int finger, Vector2 position);
  void PointerUp(int finger, Vector2 position);

 private:
  Finger* Find(int index);

  FrameLoop& loop_;
  Scene& scene_;
  Event<const Finger&> fingerDown_;
  Event<const Finger&> fingerUp_;
  Event<const Finger&> fingerTap_;
  Event<const Finger&> fingerSwipe_;
  std::vector<Finger> fingers_;
};

// Selects the fingers that input code should react to.
struct FingerFilter {
  bool ignoreStartedOverGui = true;
  std::vector<const Finger*> GetFingers(const TouchInput& touch) const;
};

}  // namespace engine
