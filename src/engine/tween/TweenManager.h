// TweenManager: makes and drives every tween. Tweens run on engine time
// (FrameLoop::Time): a tween made at time T shows its start value in the
// first update at or after T and its end value in the first update at or
// after T + delay + duration, whichever phase it was made in. So headless
// runs and replays are exact.
//
// Targets: each tween remembers what it animates (the object, graphic,
// canvas group or renderer) and the object that owns it; Kill and Complete
// by target match either.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class FrameLoop;
class Graphic;
class Random;
class SceneObject;
class SpriteRenderer;

class TweenManager final {
 public:
  TweenManager(FrameLoop& loop, Random& random) : loop_(loop), random_(random) {}

  // Advances every running tween to the current engine time.
  void Update();

  // -- Transforms ----------------------------------------------------------
  TweenRef Move(SceneObject& object, Vector3 to, double duration);
  TweenRef MoveLocal(SceneObject& object, Vector3 to, double duration);
  // The UI rectangle's anchoredPosition.
  TweenRef MoveAnchored(SceneObject& object, Vector2 to, double duration);
  TweenRef Scale(SceneObject& object, Vector3 to, double duration);
  TweenRef Scale(SceneObject& object, float to, double duration);
  // Local rotation in degrees.
  TweenRef Rotate(SceneObject& object, float to, double duration);

  // -- Opacity and colour --------------------------------------------------
  TweenRef Fade(Graphic& graphic, float to, double duration);
  TweenRef Fade(CanvasGroup& group, float to, double duration);
  TweenRef Fade(SpriteRenderer& renderer, float to, double duration);
  TweenRef ColorTo(Graphic& graphic, Color to, double duration);
  TweenRef ColorTo(SpriteRenderer& renderer, Color to, double duration);

  // -- Plain values ----------------------------------------------------------
  // owner (optional) ends the tween when destroyed and is its target.
  TweenRef Float(float from, float to, double duration, std::function<void(float)> setter,
                 SceneObject* owner = nullptr);

  // -- Punch and shake (linear by default; they end where they started) ----
  TweenRef PunchPosition(SceneObject& object, Vector3 punch, double duration, int vibrato = 10,
                         float elasticity = 1.0f);
  TweenRef PunchScale(SceneObject& object, Vector3 punch, double duration, int vibrato = 10, float elasticity = 1.0f);
  TweenRef PunchRotation(SceneObject& object, float punch, double duration, int vibrato = 10, float elasticity = 1.0f);
  TweenRef ShakePosition(SceneObject& object, double duration, Vector3 strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
  TweenRef ShakeScale(SceneObject& object, double duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
  TweenRef ShakeRotation(SceneObject& object, double duration, float strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);

  SequenceRef NewSequence();

  // Kills every tween of the target (or owned by it); returns how many.
  int Kill(const void* target, bool complete = false);
  int Complete(const void* target) { return Kill(target, true); }
  void KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  size_t ActiveCount() const;

  // Registers a tween made elsewhere (custom tween types).
  TweenRef Add(TweenRef tween);

 private:
  FrameLoop& loop_;
  Random& random_;
  std::vector<TweenRef> tweens_;
};

}  // namespace engine
