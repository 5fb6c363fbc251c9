// Animator: plays named AnimationClips on its object and the objects below
// it, one clip (the "state") at a time, at a playback speed, on engine time.
// A state can start at any normalised time (0..1 of its cycle), so many
// copies of one element need not move in step. Asking for the state that is
// already playing changes nothing; PlayFrom always jumps.
//
// Template fields:
//   "speed": 1.0                       playback speed
//   "defaultState": "IDLE"             played when the component awakes
//   "clips": [ { "name": "IDLE", "length": 2.0, "loop": true,
//                "tracks": [ { "path": "Body", "property": "scale",
//                              "ease": "InOutSine",
//                              "keys": [[0, [1, 1, 1]], [1, [1, 1.02, 1]]] },
//                            { "path": "Body", "property": "sprite",
//                              "keys": [[0, {"asset": "Sprites/a.svg"}]] } ] } ]
// properties: "position", "scale", "rotation", "sprite", "alpha", "active".
// The sprites of the playing clip's sprite tracks are given to their
// renderers as the sprites they will show (SpriteRenderer::SetLaterSprites),
// so that each is ready when its key comes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class Animator final : public Component {
 public:
  float speed = 1.0f;  // 1

  void AddClip(AnimationClip clip);
  bool HasClip(const std::string& name) const { return clips_.contains(name); }
  const AnimationClip* Clip(const std::string& name) const;

  // Plays the named clip from its start unless it is already playing;
  // false (and nothing changes) for an unknown name.
  bool Play(const std::string& name);
  // Plays the named clip from normalisedTime (0..1 of its length), also
  // when it is already playing.
  bool PlayFrom(const std::string& name, float normalisedTime);

  const std::string& CurrentState() const { return current_; }
  bool IsPlaying(const std::string& name) const { return current_ == name; }
  // Position in the current clip, 0..1 (loops wrap around).
  float NormalisedTime() const;
  // Seconds played in the current state (speed applied).
  float StateTime() const { return time_; }
  // A non-looping state has reached its end.
  bool IsFinished() const;

  // Advances by `seconds` of engine time (times speed) and applies the pose.
  void Advance(float seconds);
  // Applies the pose at the current time without advancing.
  void Apply();

  void ReadFields(FieldReader& fields) override;

 protected:
  void OnAttached() override { attached_ = true; }
  void Awake() override;
  void Update() override;

 private:
  struct Binding {
    const AnimationTrack* track;
    SceneObject* target;
  };
  void Bind();
  void ListLaterSprites(const AnimationTrack& track, SceneObject& target);

  std::map<std::string, AnimationClip> clips_;
  std::string defaultState_;
  std::string current_;
  float time_ = 0.0f;
  std::vector<Binding> bindings_;
  bool attached_ = false;
};

// Makes Animator known to layout templates (idempotent).
void RegisterAnimationComponents();

}  // namespace engine
