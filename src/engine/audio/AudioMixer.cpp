/*
 * Keeps one live level per group in levels_, index for index with the asset's Groups(), so an
 * index from the exposed parameters or from IndexOfPath fits both. Load fills that table, SetFloat
 * changes one entry and GainOf reads it afresh on each call. Load and SetFloat call the changed
 * handler last, so the handler already sees the new levels.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/Decibels.h"

namespace engine {

void AudioMixer::Load(std::shared_ptr<const AudioMixerAsset> asset) {
  if (!asset || asset == asset_) return;
  asset_ = std::move(asset);
  levels_.clear();
  for (const auto& group : asset_->Groups()) levels_.push_back(group.level);
  if (changed_) changed_();
}

std::vector<AudioMixerGroup> AudioMixer::FindMatchingGroups(const std::string& subPath) {
  std::vector<AudioMixerGroup> found;
  if (!asset_ || subPath.empty()) return found;
  const std::string suffix = "/" + subPath;
  const std::string below = subPath + "/";
  for (const auto& group : asset_->Groups()) {
    const std::string& path = group.path;
    // "Music" matches "Master/Music" by suffix, but the leading slash keeps out
    // "Master/BattleMusic"; likewise "Master" as a prefix does not match "Master2/Music".
    const bool matches =
        path == subPath ||
        (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) ||
        path.rfind(below, 0) == 0;
    if (matches) found.emplace_back(this, group.name, group.path);
  }
  return found;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  if (!asset_) return false;
  auto it = asset_->ExposedParameters().find(parameter);
  if (it == asset_->ExposedParameters().end()) return false;
  levels_[static_cast<std::size_t>(it->second)] =
      std::clamp(decibels, AudioMixerAsset::MinimumLevel, AudioMixerAsset::MaximumLevel);
  if (changed_) changed_();
  return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& parameter) const {
  if (!asset_) return std::nullopt;
  auto it = asset_->ExposedParameters().find(parameter);
  if (it == asset_->ExposedParameters().end()) return std::nullopt;
  return levels_[static_cast<std::size_t>(it->second)];
}

int AudioMixer::IndexOfPath(const std::string& path) const {
  if (!asset_) return -1;
  const auto& groups = asset_->Groups();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

float AudioMixer::GainOf(const std::string& path) const {
  float gain = 1.0f;
  // With both groups at -20 dB, "Master/Music" gives 0.1 x 0.1 = 0.01. An unknown path or a mixer
  // without an asset starts at -1, so the loop body and asset_ are not touched.
  for (int index = IndexOfPath(path); index >= 0; index = asset_->Groups()[static_cast<std::size_t>(index)].parent) {
    gain *= DecibelsToGain(levels_[static_cast<std::size_t>(index)]);
  }
  return gain;
}

}  // namespace engine
