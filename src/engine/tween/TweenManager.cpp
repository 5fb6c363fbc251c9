/*
 * Builds tweens out of small getter and setter lambdas and advances them by engine time. The value
 * factories wrap their lambdas in a ValueTween, which heads for an end value, or an OffsetTween,
 * which swings and returns to the start, and pass it to Add, which stamps the start time. Update
 * works out positions from that stamp instead of adding up steps. Getters run when a tween starts,
 * not when it is made. Loops that may run callbacks walk a copy of the list, since a callback can
 * add or kill tweens.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/frame/FrameLoop.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/util/Random.h"

namespace engine {
namespace {

// Arithmetic for the animated value types.
float Add(float a, float b) { return a + b; }
float Sub(float a, float b) { return a - b; }
float Mul(float a, double k) { return static_cast<float>(a * k); }
Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
Vector2 Mul(Vector2 a, double k) { return a * static_cast<float>(k); }
Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
Vector3 Mul(Vector3 a, double k) { return a * static_cast<float>(k); }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color Mul(Color a, double k) {
  const float f = static_cast<float>(k);
  return {a.r * f, a.g * f, a.b * f, a.a * f};
}

// Shows start + change * (t + loop). From 10 to 30 the change is 20, so half way is 20, and half
// way through the second Incremental loop is 40.
template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(double duration, const void* target, SceneObject* owner, std::function<T()> get,
             std::function<void(const T&)> set, T end)
      : Tween(duration, target, owner), get_(std::move(get)), set_(std::move(set)), end_(end) {}

 protected:
  void Startup() override {
    start_ = get_();
    change_ = Relative() ? end_ : Sub(end_, start_);
  }
  void Apply(double t, int loop) override { set_(Add(start_, Mul(change_, t + loop))); }

 private:
  std::function<T()> get_;
  std::function<void(const T&)> set_;
  T end_;
  T start_{};
  T change_{};
};

// Oscillates about the start with shrinking swings and comes to rest on it.
// Swings against the punch direction are scaled by elasticity.
double PunchCurve(double t, int vibrato, float elasticity) {
  const int swings = std::max(1, vibrato);
  // Each swing is half a sine wave. With vibrato 2 and elasticity 0.5, t 0.25 gives 0.75 and t
  // 0.75 gives -0.125.
  const double wave = std::sin(3.14159265358979 * swings * t);
  const double decay = 1.0 - t;
  return (wave < 0 ? wave * elasticity : wave) * decay;
}

// Adds a curve's offset to the start value. The loop number is ignored, so Incremental loops do
// not drift.
template <class T>
class OffsetTween final : public Tween {
 public:
  using Curve = std::function<T(double)>;
  OffsetTween(double duration, SceneObject& owner, std::function<T()> get, std::function<void(const T&)> set,
              std::function<Curve()> makeCurve)
      : Tween(duration, &owner, &owner), get_(std::move(get)), set_(std::move(set)), makeCurve_(std::move(makeCurve)) {
    // Replaces the default OutQuad, which would crowd the swings towards the front.
    SetEase(Ease::Linear);
  }

 protected:
  void Startup() override {
    start_ = get_();
    // Made when play starts, so a shake draws its random numbers then; a sequence that rewinds
    // this tween replays the same curve.
    curve_ = makeCurve_();
  }
  // At the end the start value itself is set, so no rounding residue remains.
  void Apply(double t, int) override { set_(t >= 1.0 ? start_ : Add(start_, curve_(t))); }
  void Rewind() override { set_(start_); }

 private:
  std::function<T()> get_;
  std::function<void(const T&)> set_;
  std::function<Curve()> makeCurve_;
  Curve curve_;
  T start_{};
};

// Random offsets, each roughly opposite the last (within `randomness`
// degrees), linearly joined, ending at zero.
std::vector<Vector2> ShakePoints(Random& random, double duration, int vibrato, float randomness, bool fadeOut) {
  // Vibrato is per second: 10 over 0.5 s gives 5 segments, so 4 random points between two zeros,
  // faded to 0.8, 0.6, 0.4 and 0.2. The minimum of 2 leaves one real offset.
  const int count = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
  std::vector<Vector2> points{{0, 0}};
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 1; i < count; ++i) {
    const float fade = fadeOut ? 1.0f - static_cast<float>(i) / count : 1.0f;
    const float radians = angle * 3.14159265f / 180.0f;
    points.push_back({std::cos(radians) * fade, std::sin(radians) * fade});
    // Half a turn plus or minus randomness, so a randomness of 0 shakes back and forth along one
    // line.
    angle += 180.0f + random.Range(-randomness, randomness);
  }
  points.push_back({0, 0});
  return points;
}

Vector2 SamplePoints(const std::vector<Vector2>& points, double t) {
  const double scaled = t * (points.size() - 1);
  // Six points make five segments, so t 0.5 lies half way from point 2 to point 3. The cap makes t
  // 1 read the end of the last segment instead of a point past the list.
  const size_t i = std::min(points.size() - 2, static_cast<size_t>(scaled));
  const float f = static_cast<float>(scaled - i);
  return points[i] + (points[i + 1] - points[i]) * f;
}

}  // namespace

// The tween must not be null. One added from a callback during Update is first advanced by the
// next Update, as the running pass walks its copy.
TweenRef TweenManager::Add(TweenRef tween) {
  tween->startTime_ = loop_.Time();
  tweens_.push_back(tween);
  return tween;
}

void TweenManager::Update() {
  const double now = loop_.Time();
  const auto snapshot = tweens_;
  for (const auto& tween : snapshot) {
    if (tween->killed_ || tween->inSequence_) continue;
    // Checked before GoTo, because the setters write through references to the object or its
    // parts.
    if (tween->owner_ && tween->owner_->IsDestroyed()) {
      tween->Finish(false);
      continue;
    }
    tween->GoTo(now - tween->startTime_);
    if (tween->complete_) tween->Finish(true);
  }
  // Tweens placed in a sequence leave the list here; the sequence's entry holds them from then on.
  std::erase_if(tweens_, [](const TweenRef& t) { return t->killed_ || t->inSequence_; });
}

TweenRef TweenManager::Move(SceneObject& o, Vector3 to, double d) {
  return Add(std::make_shared<ValueTween<Vector3>>(
      d, &o, &o, [&o] { return o.Position(); }, [&o](const Vector3& v) { o.SetPosition(v); }, to));
}

TweenRef TweenManager::MoveLocal(SceneObject& o, Vector3 to, double d) {
  return Add(std::make_shared<ValueTween<Vector3>>(
      d, &o, &o, [&o] { return o.LocalPosition(); }, [&o](const Vector3& v) { o.SetLocalPosition(v); }, to));
}

// EnsureRect goes first because the getter reads the rectangle unchecked; the setter checks for it
// on each write.
TweenRef TweenManager::MoveAnchored(SceneObject& o, Vector2 to, double d) {
  o.EnsureRect();
  return Add(std::make_shared<ValueTween<Vector2>>(
      d, &o, &o, [&o] { return o.Rect()->anchoredPosition; },
      [&o](const Vector2& v) {
        if (o.Rect()) o.Rect()->anchoredPosition = v;
      },
      to));
}

TweenRef TweenManager::Scale(SceneObject& o, Vector3 to, double d) {
  return Add(std::make_shared<ValueTween<Vector3>>(
      d, &o, &o, [&o] { return o.LocalScale(); }, [&o](const Vector3& v) { o.SetLocalScale(v); }, to));
}

TweenRef TweenManager::Scale(SceneObject& o, float to, double d) { return Scale(o, Vector3{to, to, to}, d); }

// The change is a plain difference, with no wrap to the shorter way: 350 to 10 turns back by 340.
TweenRef TweenManager::Rotate(SceneObject& o, float to, double d) {
  return Add(std::make_shared<ValueTween<float>>(
      d, &o, &o, [&o] { return o.LocalRotation(); }, [&o](const float& v) { o.SetLocalRotation(v); }, to));
}

// The target is the graphic and the owner its object, so Kill finds the tween by either. Only
// alpha is written, so the other channels can change meanwhile.
TweenRef TweenManager::Fade(Graphic& g, float to, double d) {
  return Add(std::make_shared<ValueTween<float>>(
      d, &g, &g.Object(), [&g] { return g.color.a; }, [&g](const float& v) { g.color.a = v; }, to));
}

TweenRef TweenManager::Fade(CanvasGroup& g, float to, double d) {
  return Add(std::make_shared<ValueTween<float>>(
      d, &g, &g.Object(), [&g] { return g.alpha; }, [&g](const float& v) { g.alpha = v; }, to));
}

TweenRef TweenManager::Fade(SpriteRenderer& r, float to, double d) {
  return Add(std::make_shared<ValueTween<float>>(
      d, &r, &r.Object(), [&r] { return r.color.a; }, [&r](const float& v) { r.color.a = v; }, to));
}

// Writes alpha too, so with a Fade running on the same graphic, the one added later decides the
// alpha in each update.
TweenRef TweenManager::ColorTo(Graphic& g, Color to, double d) {
  return Add(std::make_shared<ValueTween<Color>>(
      d, &g, &g.Object(), [&g] { return g.color; }, [&g](const Color& v) { g.color = v; }, to));
}

TweenRef TweenManager::ColorTo(SpriteRenderer& r, Color to, double d) {
  return Add(std::make_shared<ValueTween<Color>>(
      d, &r, &r.Object(), [&r] { return r.color; }, [&r](const Color& v) { r.color = v; }, to));
}

// Without an owner there is no target either, so Kill by target cannot reach the tween; keep the
// TweenRef to stop it.
TweenRef TweenManager::Float(float from, float to, double d, std::function<void(float)> setter, SceneObject* owner) {
  return Add(std::make_shared<ValueTween<float>>(
      d, owner, owner, [from] { return from; }, [setter = std::move(setter)](const float& v) { setter(v); }, to));
}

// The punch vector is the reach of a swing before decay, added to the local position found when
// the tween starts.
TweenRef TweenManager::PunchPosition(SceneObject& o, Vector3 punch, double d, int vibrato, float elasticity) {
  return Add(std::make_shared<OffsetTween<Vector3>>(
      d, o, [&o] { return o.LocalPosition(); }, [&o](const Vector3& v) { o.SetLocalPosition(v); },
      [punch, vibrato, elasticity] {
        return [=](double t) { return punch * static_cast<float>(PunchCurve(t, vibrato, elasticity)); };
      }));
}

// Added, not multiplied: with the default vibrato, 0.2 on a scale of 1 peaks a little under 1.2.
TweenRef TweenManager::PunchScale(SceneObject& o, Vector3 punch, double d, int vibrato, float elasticity) {
  return Add(std::make_shared<OffsetTween<Vector3>>(
      d, o, [&o] { return o.LocalScale(); }, [&o](const Vector3& v) { o.SetLocalScale(v); },
      [punch, vibrato, elasticity] {
        return [=](double t) { return punch * static_cast<float>(PunchCurve(t, vibrato, elasticity)); };
      }));
}

TweenRef TweenManager::PunchRotation(SceneObject& o, float punch, double d, int vibrato, float elasticity) {
  return Add(std::make_shared<OffsetTween<float>>(
      d, o, [&o] { return o.LocalRotation(); }, [&o](const float& v) { o.SetLocalRotation(v); },
      [punch, vibrato, elasticity] {
        return [=](double t) { return punch * static_cast<float>(PunchCurve(t, vibrato, elasticity)); };
      }));
}

// The points scale x and y separately, and z gets no offset. The manager's Random is shared, and
// each shake takes as many draws from it as it has segments.
TweenRef TweenManager::ShakePosition(SceneObject& o, double d, Vector3 strength, int vibrato, float randomness,
                                     bool fadeOut) {
  Random& random = random_;
  return Add(std::make_shared<OffsetTween<Vector3>>(
      d, o, [&o] { return o.LocalPosition(); }, [&o](const Vector3& v) { o.SetLocalPosition(v); },
      [&random, d, strength, vibrato, randomness, fadeOut] {
        auto points = ShakePoints(random, d, vibrato, randomness, fadeOut);
        return [points, strength](double t) {
          const Vector2 p = SamplePoints(points, t);
          return Vector3{p.x * strength.x, p.y * strength.y, 0.0f};
        };
      }));
}

TweenRef TweenManager::ShakeScale(SceneObject& o, double d, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
  Random& random = random_;
  return Add(std::make_shared<OffsetTween<Vector3>>(
      d, o, [&o] { return o.LocalScale(); }, [&o](const Vector3& v) { o.SetLocalScale(v); },
      [&random, d, strength, vibrato, randomness, fadeOut] {
        auto points = ShakePoints(random, d, vibrato, randomness, fadeOut);
        return [points, strength](double t) {
          const Vector2 p = SamplePoints(points, t);
          return Vector3{p.x * strength.x, p.y * strength.y, 0.0f};
        };
      }));
}

// One number is needed, so the y of each point is used and the x dropped.
TweenRef TweenManager::ShakeRotation(SceneObject& o, double d, float strength, int vibrato, float randomness,
                                     bool fadeOut) {
  Random& random = random_;
  return Add(std::make_shared<OffsetTween<float>>(
      d, o, [&o] { return o.LocalRotation(); }, [&o](const float& v) { o.SetLocalRotation(v); },
      [&random, d, strength, vibrato, randomness, fadeOut] {
        auto points = ShakePoints(random, d, vibrato, randomness, fadeOut);
        return [points, strength](double t) { return SamplePoints(points, t).y * strength; };
      }));
}

// Its clock starts now. Fill it before the next Update, because an empty sequence has no length
// and completes at once.
SequenceRef TweenManager::NewSequence() {
  auto sequence = std::make_shared<Sequence>();
  Add(sequence);
  return sequence;
}

int TweenManager::Kill(const void* target, bool complete) {
  // Sequences and ownerless Float tweens have a null target and owner, so null would match them.
  if (!target) return 0;
  int count = 0;
  const auto snapshot = tweens_;
  for (const auto& tween : snapshot) {
    // A child of a sequence is not found by its target; kill the sequence instead.
    if (tween->killed_ || tween->inSequence_) continue;
    if (tween->target_ != target && tween->owner_ != target) continue;
    tween->Kill(complete);
    ++count;
  }
  std::erase_if(tweens_, [](const TweenRef& t) { return t->killed_; });
  return count;
}

void TweenManager::KillAll(bool complete) {
  const auto snapshot = tweens_;
  for (const auto& tween : snapshot) {
    if (!tween->inSequence_) tween->Kill(complete);
  }
  tweens_.clear();
}

bool TweenManager::IsTweening(const void* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [target](const TweenRef& t) {
    return !t->killed_ && !t->inSequence_ && (t->target_ == target || t->owner_ == target);
  });
}

// A sequence counts as one, whatever it holds.
size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const TweenRef& t) { return !t->killed_ && !t->inSequence_; }));
}

}  // namespace engine
