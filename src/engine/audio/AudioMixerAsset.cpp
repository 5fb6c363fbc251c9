/*
 * Turns JSON text into a flat vector of groups in which a parent stands before its children, so
 * one pass resolves parents and paths. A failed check goes to Reject, which throws, so the caller
 * gets a complete mixer or none. Exposed parameters are resolved last because they need the
 * indices of the finished group list.
 */
#include "engine/audio/AudioMixerAsset.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {
namespace {

// Being noreturn, it lets a check stand as a plain statement: the code after it can rely on the
// condition, as the use of index does below.
[[noreturn]] void Reject(const std::string& why) { throw std::invalid_argument("Bad mixer: " + why); }

int IndexOf(const std::vector<AudioMixerAsset::Group>& groups, const std::string& name) {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::shared_ptr<AudioMixerAsset> AudioMixerAsset::Parse(std::string_view json) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(json);
  } catch (const nlohmann::json::parse_error& error) {
    Reject(std::string("not JSON (") + error.what() + ")");
  }
  if (!document.is_object() || !document.contains("groups") || !document["groups"].is_array() ||
      document["groups"].empty()) {
    Reject("\"groups\" must be a non-empty array");
  }
  auto mixer = std::make_shared<AudioMixerAsset>();
  for (const auto& entry : document["groups"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
      Reject("every group needs a \"name\"");
    Group group;
    group.name = entry["name"].get<std::string>();
    // The slash separates names in a path, so a name containing one would look like two levels to
    // path searches.
    if (group.name.empty() || group.name.find('/') != std::string::npos)
      Reject("group name \"" + group.name + "\" is not usable");
    if (IndexOf(mixer->groups_, group.name) >= 0) Reject("group \"" + group.name + "\" is listed twice");
    if (entry.contains("level")) {
      if (!entry["level"].is_number()) Reject("level of \"" + group.name + "\" is not a number");
      // A level of -200 becomes -80, which DecibelsToGain turns into silence.
      group.level = std::clamp(entry["level"].get<float>(), MinimumLevel, MaximumLevel);
    }
    const bool isRoot = mixer->groups_.empty();
    if (entry.contains("parent")) {
      if (isRoot) Reject("the first group is the root and has no parent");
      if (!entry["parent"].is_string()) Reject("parent of \"" + group.name + "\" is not a name");
      // The search covers only groups already stored, so a group naming itself or a later one is
      // refused. Parent links therefore always point backwards, and the upward walk in
      // AudioMixer::GainOf must end at the root.
      group.parent = IndexOf(mixer->groups_, entry["parent"].get<std::string>());
      if (group.parent < 0) Reject("parent of \"" + group.name + "\" is not listed before it");
    } else if (!isRoot) {
      Reject("group \"" + group.name + "\" needs a parent");
    }
    // The parent's path is already complete, so one join is enough at any depth: "Master/Music"
    // and "Drums" give "Master/Music/Drums".
    group.path =
        group.parent < 0 ? group.name : mixer->groups_[static_cast<std::size_t>(group.parent)].path + "/" + group.name;
    mixer->groups_.push_back(std::move(group));
  }
  if (document.contains("exposedParameters")) {
    const auto& exposed = document["exposedParameters"];
    if (!exposed.is_object()) Reject("\"exposedParameters\" must be an object");
    for (const auto& [parameter, groupName] : exposed.items()) {
      if (!groupName.is_string()) Reject("parameter \"" + parameter + "\" must name a group");
      const int index = IndexOf(mixer->groups_, groupName.get<std::string>());
      if (index < 0) Reject("parameter \"" + parameter + "\" names an unknown group");
      mixer->exposed_[parameter] = index;
    }
  }
  return mixer;
}

}  // namespace engine
