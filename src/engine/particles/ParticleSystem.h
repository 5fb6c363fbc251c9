// ParticleSystem: bursts and streams of sprites -- stars bursting from a
// grade, sparkles over a reward, a glow around the current level. Particles
// are emitted at the object (a burst at the start of every cycle and a
// steady rate through it), fly off at a start speed within a cone, fall
// with gravity, slow with drag, spin, and change size and opacity over their
// life until they die at its end. They live in the object's local space, so
// they move, scale and turn with it (a burst in a scroll list scrolls with
// it). On an object with a UI rectangle the particles are UI: drawn with its
// canvas in the object's place in the hierarchy (under the canvas groups'
// opacity and the masks above it) and never catching presses; on any other
// object they are drawn with the world sprites through the camera. Units
// are those of the space: canvas units in the UI, world units in the world.
//
// Promises: the particles come from a pool of maxParticles made when the
// system first plays (or after maxParticles changed), never grown, so a
// frame allocates nothing; emission the pool has no room for is dropped.
// Every random draw is from the engine's seeded source, in emission order,
// so a replay reproduces every particle. Time is the frame loop's.
//
// Template fields (seconds and degrees; "or [min, max]": a random value
// in that range for each particle):
//   "sprite": {"asset": "Sprites/Effects/Sparkle.svg"}  none: squares of the colour
//   "maxParticles": 100        the pool
//   "duration": 1              one emission cycle
//   "loop": false              false: one cycle, then it stops by itself once its last particle died
//   "playOnEnable": true       Play whenever the object becomes active and enabled
//   "burst": 0                 particles emitted at the start of every cycle
//   "rate": 0                  particles per second through the cycle
//   "lifetime": 1              or [min, max]
//   "startSpeed": 200          or [min, max]
//   "angle": 90                direction of emission, counter-clockwise from the right (90: up)
//   "spread": 360              width of the cone of directions around the angle (360: all round)
//   "radius": 0                start anywhere in a disc of this radius about the object
//   "gravity": [0, 0]          acceleration
//   "drag": 0                  share of the velocity lost per second (velocity *= e^(-drag t))
//   "startSize": 40            the width (the height follows the sprite's aspect), or [min, max]
//   "sizeOverLife": [1, 1]     factors of the start size at birth and at death
//   "opacityOverLife": [1, 0]  opacity at birth and at death
//   "ease": "Linear"           curve from birth to death for size and opacity (Ease.h names)
//   "color": "#ffffff"         tint; its alpha multiplies the opacity
//   "startRotation": 0         or [min, max]
//   "spin": 0                  degrees per second, or [min, max]
//   "sortingOrder": 0          world only: among the sprites of the default drawing order
#pragma once

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/util/Event.h"

namespace engine {

class ParticleSystem final : public Component {
 public:
  struct Range {
    float min = 0.0f;
    float max = 0.0f;
  };
  struct Particle {
    Vector2 position;  // local to the object
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 0.0f;  // start width
    float rotation = 0.0f;
    float spin = 0.0f;
  };

  SpriteRef sprite;
  int maxParticles = 100;
  float duration = 1.0f;
  bool loop = false;
  bool playOnEnable = true;
  int burst = 0;
  float rate = 0.0f;
  Range lifetime{1.0f, 1.0f};
  Range startSpeed{200.0f, 200.0f};
  float angle = 90.0f;
  float spread = 360.0f;
  float radius = 0.0f;
  Vector2 gravity;
  float drag = 0.0f;
  Range startSize{40.0f, 40.0f};
  Vector2 sizeOverLife{1.0f, 1.0f};
  Vector2 opacityOverLife{1.0f, 0.0f};
  Ease ease = Ease::Linear;
  Color color = Color::White();
  Range startRotation;
  Range spin;
  int sortingOrder = 0;

  // Starts over: clears the living particles, begins a cycle and emits its
  // burst at once.
  void Play();
  // Stops emitting; the living particles play out (or vanish when clear).
  void Stop(bool clear = false);
  void Clear();
  // Emits this many particles now, as far as the pool has room.
  void Emit(int count);
  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return emitting_ || count_ > 0; }
  // The system ended: its emission is over (a one-shot's cycle, or Stop)
  // and its last particle died. Once per Play.
  Event<>::Sink Finished() { return finished_; }

  std::span<const Particle> Particles() const { return {pool_.data(), count_}; }
  size_t Capacity() const { return pool_.size(); }
  // How far through its life a particle is, eased, 0..1.
  float LifeProgress(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;
  float OpacityOf(const Particle& particle) const;

  // Moves the simulation on by this much time (the frame's, in Update).
  void Advance(float seconds);

  void ReadFields(FieldReader& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EnsurePool();
  float Pick(Range range);

  std::vector<Particle> pool_;  // the first count_ are alive
  size_t count_ = 0;
  bool emitting_ = false;
  bool playing_ = false;  // between Play and the end of a one-shot
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;  // fraction of a particle the rate owes
  Event<> finished_;
};

}  // namespace engine
