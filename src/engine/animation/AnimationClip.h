// AnimationClip: one named animation as data -- tracks of keyframes, each
// driving one property of one object below the animated root (found by
// child path, "" being the root itself). Transform tracks (position, scale,
// rotation) and opacity interpolate between keys with the track's easing;
// sprite and visibility tracks step (a key holds until the next one).
// Clips are authored in layout templates (see Animator) so every board
// element or screen can carry its own.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class AnimatedProperty {
  Position,  // local position (Vector3)
  Scale,     // local scale (Vector3)
  Rotation,  // local rotation in degrees (float)
  Sprite,    // the object's SpriteRenderer sprite (step)
  Alpha,     // the object's SpriteRenderer colour alpha (float)
  Active     // the object's active flag (step)
};

struct AnimationKey {
  float time = 0.0f;  // seconds from the clip's start
  std::variant<Vector3, float, SpriteRef, bool> value;
};

struct AnimationTrack {
  std::string path;  // child path from the animated root
  AnimatedProperty property = AnimatedProperty::Position;
  Ease ease = Ease::Linear;        // between two keys
  std::vector<AnimationKey> keys;  // sorted by time
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  bool loop = true;     // false: holds the last frame at the end
  std::vector<AnimationTrack> tracks;
};

}  // namespace engine
