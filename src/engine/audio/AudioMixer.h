// AudioMixer: the engine's live mixer, built from an AudioMixerAsset. Holds
// the current level of every group, lets code set them through the asset's
// exposed parameters, and tells its owner when a level changed so the gains
// of the voices routed to it are refreshed at once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerAsset.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer final {
 public:
  AudioMixer() = default;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Takes the groups and levels of the asset. Loading the same asset again
  // keeps the current levels (a second set-up must not reset the volumes).
  void Load(std::shared_ptr<const AudioMixerAsset> asset);
  bool Loaded() const { return asset_ != nullptr; }
  const AudioMixerAsset* Asset() const { return asset_.get(); }

  // Groups whose path is the search path, ends with "/" + it, or lies below
  // it; in the asset's order. "Music" finds "Master/Music".
  std::vector<AudioMixerGroup> FindMatchingGroups(const std::string& subPath);

  // Sets the exposed parameter to a level in dB (clamped to -80..20); false
  // when the mixer exposes no parameter of that name.
  bool SetFloat(const std::string& parameter, float decibels);
  std::optional<float> GetFloat(const std::string& parameter) const;

  // Product of the gains of the group and every group above it; 1 for a
  // path the mixer does not have.
  float GainOf(const std::string& path) const;

  void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

 private:
  int IndexOfPath(const std::string& path) const;

  std::shared_ptr<const AudioMixerAsset> asset_;
  std::vector<float> levels_;
  std::function<void()> changed_;
};

}  // namespace engine
