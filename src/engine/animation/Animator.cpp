/*
 * Turns clip data into poses on scene objects. Template JSON is checked and read into clips kept
 * by name; picking a state binds its tracks to the objects they name, and each update moves the
 * time on by the loop's delta and writes the bound tracks' values for that time. Position, scale,
 * rotation and alpha blend between keys, while sprite and active hold a key until the next.
 * Bindings point into the stored clips, so they are rebuilt when the state changes or a clip is
 * added during one.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}

// The keys around `time`: index of the last key at or before it.
size_t KeyBefore(const std::vector<AnimationKey>& keys, float time) {
  // Expects a non-empty list sorted by time. A time before the first key gives 0, and of two keys
  // at the same time the later one wins, which makes a jump: keys at 0, 1, 1 and 2 give index 2
  // for time 1.
  size_t index = 0;
  while (index + 1 < keys.size() && keys[index + 1].time <= time) ++index;
  return index;
}

template <class T>
T Interpolate(const AnimationTrack& track, float time) {
  const auto& keys = track.keys;
  const size_t i = KeyBefore(keys, time);
  const T& from = std::get<T>(keys[i].value);
  // The first value holds before the first key and the last value after the last, so a track need
  // not cover the whole clip.
  if (i + 1 >= keys.size() || time <= keys[i].time) return from;
  const float span = keys[i + 1].time - keys[i].time;
  // Keys of 10 at 1 s and 20 at 3 s, asked at 1.5 s: the span is 2, t is 0.25 and a linear ease
  // gives 12.5.
  const float t = span > 0.0f ? std::clamp((time - keys[i].time) / span, 0.0f, 1.0f) : 1.0f;
  return Lerp(from, std::get<T>(keys[i + 1].value), Evaluate(track.ease, t));
}

template <class T>
const T& Step(const AnimationTrack& track, float time) {
  return std::get<T>(track.keys[KeyBefore(track.keys, time)].value);
}

std::optional<AnimatedProperty> ParseProperty(const std::string& name) {
  if (name == "position") return AnimatedProperty::Position;
  if (name == "scale") return AnimatedProperty::Scale;
  if (name == "rotation") return AnimatedProperty::Rotation;
  if (name == "sprite") return AnimatedProperty::Sprite;
  if (name == "alpha") return AnimatedProperty::Alpha;
  if (name == "active") return AnimatedProperty::Active;
  return std::nullopt;
}

bool ReadVector3(const nlohmann::json& value, Vector3& out) {
  // A single number fills all three axes, 2 becoming (2, 2, 2), while a pair leaves z at 0, [3, 4]
  // becoming (3, 4, 0).
  if (value.is_number()) {
    const float s = value.get<float>();
    out = {s, s, s};
    return true;
  }
  if (!value.is_array() || value.size() < 2 || value.size() > 3) return false;
  for (const auto& item : value) {
    if (!item.is_number()) return false;
  }
  out = {value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : 0.0f};
  return true;
}

// Reads one key's value for the property; false when it has the wrong form.
bool ReadKeyValue(FieldReader& fields, const nlohmann::json& value, AnimatedProperty property, AnimationKey& key) {
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale: {
      Vector3 v;
      if (!ReadVector3(value, v)) return false;
      key.value = v;
      return true;
    }
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Alpha:
      if (!value.is_number()) return false;
      key.value = value.get<float>();
      return true;
    case AnimatedProperty::Active:
      if (!value.is_boolean()) return false;
      key.value = value.get<bool>();
      return true;
    case AnimatedProperty::Sprite: {
      SpriteRef sprite;
      if (!fields.AssetValue(value, "clips", sprite)) return false;
      key.value = sprite;
      return true;
    }
  }
  return false;
}

// One wrong track or key rejects the whole clip: an error is reported and nullopt comes back, so
// no half-read clip is added.
std::optional<AnimationClip> ReadClip(FieldReader& fields, const nlohmann::json& j) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
    fields.Error("clips", "each clip needs a \"name\"");
    return std::nullopt;
  }
  AnimationClip clip;
  clip.name = j["name"];
  const std::string where = "clip " + clip.name + ": ";
  if (j.contains("length")) {
    // Zero is refused because the length is a divisor in NormalisedTime and in the fmod that wraps
    // a loop.
    if (!j["length"].is_number() || j["length"].get<float>() <= 0.0f) {
      fields.Error("clips", where + "\"length\" must be a positive number");
      return std::nullopt;
    }
    clip.length = j["length"];
  }
  if (j.contains("loop")) clip.loop = j["loop"].is_boolean() && j["loop"].get<bool>();
  if (!j.contains("tracks")) return clip;
  if (!j["tracks"].is_array()) {
    fields.Error("clips", where + "\"tracks\" must be a list");
    return std::nullopt;
  }
  for (const auto& t : j["tracks"]) {
    AnimationTrack track;
    if (!t.is_object() || !t.contains("property") || !t["property"].is_string() || !t.contains("keys") ||
        !t["keys"].is_array() || t["keys"].empty()) {
      fields.Error("clips", where + "a track needs a \"property\" and a non-empty \"keys\" list");
      return std::nullopt;
    }
    // The property is settled before the keys, as it decides which value type each key must hold.
    auto property = ParseProperty(t["property"]);
    if (!property) {
      fields.Error("clips", where + "unknown property " + t["property"].dump());
      return std::nullopt;
    }
    track.property = *property;
    if (t.contains("path")) track.path = t["path"].is_string() ? t["path"].get<std::string>() : "";
    if (t.contains("ease")) {
      auto ease = t["ease"].is_string() ? ParseEase(t["ease"].get<std::string>()) : std::nullopt;
      if (!ease) {
        fields.Error("clips", where + "unknown ease " + t["ease"].dump());
        return std::nullopt;
      }
      track.ease = *ease;
    }
    for (const auto& k : t["keys"]) {
      AnimationKey key;
      if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !ReadKeyValue(fields, k[1], track.property, key)) {
        fields.Error("clips", where + "a key must be [time, value] of the property's kind: " + k.dump());
        return std::nullopt;
      }
      key.time = k[0];
      track.keys.push_back(std::move(key));
    }
    // KeyBefore depends on this order. The sort is stable so that keys with the same time keep
    // their authored order.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    clip.tracks.push_back(std::move(track));
  }
  return clip;
}

}  // namespace

void RegisterAnimationComponents() { ComponentRegistry::Register<Animator>("Animator"); }

void Animator::AddClip(AnimationClip clip) {
  std::string name = clip.name;
  clips_.insert_or_assign(std::move(name), std::move(clip));
  // Replacing the playing clip destroys the tracks the bindings point to, so they are bound anew;
  // the time played is kept.
  if (!current_.empty()) Bind();
}

const AnimationClip* Animator::Clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

bool Animator::Play(const std::string& name) {
  // A clip that has ended is still the current one, so Play does not restart it; PlayFrom does.
  if (current_ == name) return HasClip(name);
  return PlayFrom(name, 0.0f);
}

bool Animator::PlayFrom(const std::string& name, float normalisedTime) {
  const AnimationClip* clip = Clip(name);
  if (!clip) return false;
  current_ = name;
  // 0.25 of a 2 s clip starts at 0.5 s. In a loop, 1 lands on the length and wraps to the first
  // frame.
  time_ = std::clamp(normalisedTime, 0.0f, 1.0f) * clip->length;
  Bind();
  Apply();
  return true;
}

float Animator::NormalisedTime() const {
  const AnimationClip* clip = Clip(current_);
  if (!clip) return 0.0f;
  // time_ runs on past the length and is brought into range on reading: 5 s gives 1 for a 2 s clip
  // that does not loop and 0.5 for one that does.
  if (!clip->loop) return std::min(time_ / clip->length, 1.0f);
  return std::fmod(time_, clip->length) / clip->length;
}

bool Animator::IsFinished() const {
  const AnimationClip* clip = Clip(current_);
  return clip && !clip->loop && time_ >= clip->length;
}

void Animator::Bind() {
  bindings_.clear();
  const AnimationClip* clip = Clip(current_);
  // Nothing binds before OnAttached, since the lookup below starts from Object(); Awake binds a
  // state chosen earlier.
  if (!clip || !attached_) return;
  for (const auto& track : clip->tracks) {
    // Paths are looked up once per bind, not on each Apply. A path that finds no object loses only
    // its own track.
    SceneObject* target = Object().FindChild(track.path);
    if (!target) {
      Log::Warning("Animator on " + Object().Path() + ": clip " + clip->name + " names no object '" + track.path + "'");
      continue;
    }
    bindings_.push_back({&track, target});
    if (track.property == AnimatedProperty::Sprite) ListLaterSprites(track, *target);
  }
}

void Animator::ListLaterSprites(const AnimationTrack& track, SceneObject& target) {
  auto* renderer = target.GetComponent<SpriteRenderer>();
  if (!renderer) return;
  std::vector<SpriteRef> sprites;
  for (const auto& key : track.keys) {
    if (const auto* sprite = std::get_if<SpriteRef>(&key.value)) sprites.push_back(*sprite);
  }
  renderer->SetLaterSprites(std::move(sprites));
}

void Animator::Advance(float seconds) {
  if (current_.empty()) return;
  // At speed 2, half a second moves the state on by one; at speed 0 the time stands still but the
  // pose is still written.
  time_ += seconds * speed;
  Apply();
}

void Animator::Apply() {
  const AnimationClip* clip = Clip(current_);
  if (!clip) return;
  float t = time_;
  if (clip->loop) {
    t = std::fmod(time_, clip->length);
  } else {
    t = std::min(time_, clip->length);
  }
  for (const auto& [track, target] : bindings_) {
    if (target->IsDestroyed()) continue;
    switch (track->property) {
      case AnimatedProperty::Position:
        target->SetLocalPosition(Interpolate<Vector3>(*track, t));
        break;
      case AnimatedProperty::Scale:
        target->SetLocalScale(Interpolate<Vector3>(*track, t));
        break;
      case AnimatedProperty::Rotation:
        target->SetLocalRotation(Interpolate<float>(*track, t));
        break;
      case AnimatedProperty::Sprite:
        if (auto* renderer = target->GetComponent<SpriteRenderer>()) renderer->sprite = Step<SpriteRef>(*track, t);
        break;
      case AnimatedProperty::Alpha:
        if (auto* renderer = target->GetComponent<SpriteRenderer>()) renderer->color.a = Interpolate<float>(*track, t);
        break;
      case AnimatedProperty::Active:
        target->SetActive(Step<bool>(*track, t));
        break;
    }
  }
}

void Animator::ReadFields(FieldReader& fields) {
  fields.Read("speed", speed);
  fields.Read("defaultState", defaultState_);
  const nlohmann::json* clips = fields.Raw("clips");
  if (!clips) return;
  if (!clips->is_array()) {
    fields.Error("clips", "expected a list of clips");
    return;
  }
  for (const auto& j : *clips) {
    // A rejected clip is left out and reading goes on; of two clips with one name, the later
    // stays.
    if (auto clip = ReadClip(fields, j)) AddClip(std::move(*clip));
  }
}

void Animator::Awake() {
  // A state picked before the component awoke wins over the default and keeps its time; it only
  // needs binding and posing.
  if (current_.empty() && !defaultState_.empty()) {
    PlayFrom(defaultState_, 0.0f);
  } else {
    Bind();
    Apply();
  }
}

void Animator::Update() { Advance(static_cast<float>(GetEngine().Loop().DeltaTime())); }

}  // namespace engine
