// AudioMixerGroup: a handle to one group of the engine's mixer, by path.
// Handles stay valid when the mixer is loaded again; a handle whose path the
// current mixer lacks routes to nothing (its sources play unscaled by groups).
#pragma once

#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup final {
 public:
  AudioMixerGroup() = default;
  AudioMixerGroup(AudioMixer* mixer, std::string name, std::string path)
      : mixer_(mixer), name_(std::move(name)), path_(std::move(path)) {}

  bool Valid() const { return mixer_ != nullptr; }
  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  AudioMixer* Mixer() const { return mixer_; }

  friend bool operator==(const AudioMixerGroup& a, const AudioMixerGroup& b) {
    return a.mixer_ == b.mixer_ && a.path_ == b.path_;
  }

 private:
  AudioMixer* mixer_ = nullptr;
  std::string name_;
  std::string path_;
};

}  // namespace engine
