/*
 * Simulates a pool of particles whose first count_ entries are the living ones. Play empties it,
 * starts a cycle and emits the burst; from then on Update passes the frame's time to Advance,
 * which ages and moves the living, emits what the rate and the cycles call for, and reports the
 * end. Emit fills the next slots with values drawn from the engine's random source, so reordering
 * its draws changes replays.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"

namespace engine {
namespace {

constexpr float Pi = 3.14159265358979f;
// A looping cycle shorter than this would emit its burst without end.
constexpr float ShortestLoop = 0.01f;

// An absent field keeps the default, and a single number n becomes the range n to n. A reversed
// pair is stored as well as reported.
void ReadRange(FieldReader& f, std::string_view name, ParticleSystem::Range& range) {
  const nlohmann::json* field = f.Raw(name);
  if (!field) return;
  if (field->is_number()) {
    range.min = range.max = field->get<float>();
    return;
  }
  if (field->is_array() && field->size() == 2 && (*field)[0].is_number() && (*field)[1].is_number()) {
    range = {(*field)[0].get<float>(), (*field)[1].get<float>()};
    if (range.max < range.min) f.Error(name, "expected [min, max] with min <= max");
    return;
  }
  f.Error(name, "expected a number or [min, max]");
}

}  // namespace

// A range without width returns min without drawing, so giving a fixed field a range shifts the
// random values drawn after it.
float ParticleSystem::Pick(Range range) {
  if (!(range.max > range.min)) return range.min;
  return GetEngine().GetRandom().Range(range.min, range.max);
}

// Refilling wipes every slot. Neither caller needs the old contents: Play zeroes the count next,
// and Emit comes here only with an empty pool.
void ParticleSystem::EnsurePool() {
  const size_t size = static_cast<size_t>(std::max(maxParticles, 0));
  if (pool_.size() == size) return;
  pool_.assign(size, Particle{});
  count_ = std::min(count_, size);
}

void ParticleSystem::Play() {
  EnsurePool();
  count_ = 0;
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
  emitting_ = true;
  playing_ = true;
  Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { count_ = 0; }

void ParticleSystem::Emit(int count) {
  if (pool_.empty()) EnsurePool();
  Random& random = GetEngine().GetRandom();
  for (int i = 0; i < count && count_ < pool_.size(); ++i) {
    Particle& p = pool_[count_++];
    p.age = 0.0f;
    p.lifetime = Pick(lifetime);
    // Angle 90 with spread 60 gives directions from 60 to 120 degrees.
    const float direction = (angle + (spread > 0.0f ? random.Range(-spread / 2, spread / 2) : 0.0f)) * Pi / 180.0f;
    const float speed = Pick(startSpeed);
    p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
    p.position = {};
    if (radius > 0.0f) {
      // The square root spreads the starts evenly over the disc, not bunched at its centre.
      const float distance = radius * std::sqrt(random.Range(0.0f, 1.0f));
      const float around = random.Range(0.0f, 2.0f * Pi);
      p.position = {std::cos(around) * distance, std::sin(around) * distance};
    }
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.spin = Pick(spin);
  }
}

void ParticleSystem::Advance(float seconds) {
  if (seconds <= 0.0f) return;
  // The exponential makes the loss independent of the frame rate: two steps of 0.5 s keep as much
  // as one of 1 s.
  const float keep = drag > 0.0f ? std::exp(-drag * seconds) : 1.0f;
  for (size_t i = 0; i < count_;) {
    Particle& p = pool_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // The last living particle takes the dead one's slot: the pool stays packed.
      p = pool_[--count_];
      // The index stays put, since the slot now holds a particle not yet advanced in this step.
      continue;
    }
    p.velocity = (p.velocity + gravity * seconds) * keep;
    p.position = p.position + p.velocity * seconds;
    p.rotation += p.spin * seconds;
    ++i;
  }
  float remaining = seconds;
  // Time is split at cycle ends: with a looping duration of 1, a first step of 1.5 s emits for 1
  // s, fires the burst, then emits for 0.5 s.
  while (emitting_ && remaining > 0.0f) {
    const float cycle = loop ? std::max(duration, ShortestLoop) : duration;
    const float step = std::min(remaining, std::max(cycle - cycleTime_, 0.0f));
    emitDebt_ += rate * step;
    // The fraction is carried over: a rate of 25 for 0.05 s owes 1.25, so one is emitted and 0.25
    // kept.
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    cycleTime_ += step;
    remaining -= step;
    if (cycleTime_ >= cycle) {
      if (loop) {
        cycleTime_ = 0.0f;
        Emit(burst);
      } else {
        emitting_ = false;
      }
    }
  }
  if (playing_ && !emitting_ && count_ == 0) {
    // Cleared before the event, so that a listener calling Play is not undone.
    playing_ = false;
    finished_.Invoke();
  }
}

float ParticleSystem::LifeProgress(const Particle& p) const {
  // A lifetime of zero or less counts as fully run, which avoids the division.
  return p.lifetime > 0.0f ? Evaluate(ease, std::clamp(p.age / p.lifetime, 0.0f, 1.0f)) : 1.0f;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = LifeProgress(p);
  return p.size * (sizeOverLife.x + (sizeOverLife.y - sizeOverLife.x) * t);
}

float ParticleSystem::OpacityOf(const Particle& p) const {
  const float t = LifeProgress(p);
  return std::clamp(opacityOverLife.x + (opacityOverLife.y - opacityOverLife.x) * t, 0.0f, 1.0f);
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  emitting_ = false;
  playing_ = false;
  count_ = 0;
}

// Particles from Emit without Play are advanced too, though playing_ stays false and no end is
// reported.
void ParticleSystem::Update() {
  if (playing_ || count_ > 0) Advance(static_cast<float>(GetEngine().Loop().DeltaTime()));
}

void ParticleSystem::ReadFields(FieldReader& f) {
  f.Asset("sprite", sprite);
  if (f.Read("maxParticles", maxParticles) && maxParticles < 0) f.Error("maxParticles", "expected 0 or more");
  f.Read("duration", duration);
  f.Read("loop", loop);
  f.Read("playOnEnable", playOnEnable);
  f.Read("burst", burst);
  f.Read("rate", rate);
  ReadRange(f, "lifetime", lifetime);
  ReadRange(f, "startSpeed", startSpeed);
  f.Read("angle", angle);
  f.Read("spread", spread);
  f.Read("radius", radius);
  f.Read("gravity", gravity);
  f.Read("drag", drag);
  ReadRange(f, "startSize", startSize);
  f.Read("sizeOverLife", sizeOverLife);
  f.Read("opacityOverLife", opacityOverLife);
  std::string easeName;
  if (f.Read("ease", easeName)) {
    if (auto parsed = ParseEase(easeName))
      ease = *parsed;
    else
      f.Error("ease", "unknown curve \"" + easeName + "\"");
  }
  f.Read("color", color);
  ReadRange(f, "startRotation", startRotation);
  ReadRange(f, "spin", spin);
  f.Read("sortingOrder", sortingOrder);
}

}  // namespace engine
