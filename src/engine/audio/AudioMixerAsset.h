// AudioMixerAsset: the description of a mixer, read from a ".mixer" file.
// A mixer is a tree of named groups; every source routed to a group is
// scaled by the level of that group and of each group above it. Levels are
// in decibels. An exposed parameter gives a group's level a name that code
// sets at run time ("VolumeMusic").
//
// File format (JSON):
//   {
//     "groups": [
//       {"name": "Master", "level": 0},
//       {"name": "Music", "parent": "Master", "level": 0}
//     ],
//     "exposedParameters": {"VolumeMusic": "Music"}
//   }
// The first group is the root and has no parent; every other group names a
// parent listed before it. Group names are unique. "level" defaults to 0 dB.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AudioMixerAsset final : public Asset {
 public:
  static constexpr float MinimumLevel = -80.0f;  // at or below: silent
  static constexpr float MaximumLevel = 20.0f;

  struct Group {
    std::string name;
    std::string path;    // names from the root, joined by '/': "Master/Music"
    int parent = -1;     // index into Groups(); -1 for the root
    float level = 0.0f;  // initial level in dB
  };

  // Throws std::invalid_argument with a readable reason for a bad file.
  static std::shared_ptr<AudioMixerAsset> Parse(std::string_view json);

  const std::vector<Group>& Groups() const { return groups_; }
  // Parameter name -> index of the group whose level it sets.
  const std::map<std::string, int>& ExposedParameters() const { return exposed_; }

 private:
  std::vector<Group> groups_;
  std::map<std::string, int> exposed_;
};

}  // namespace engine
