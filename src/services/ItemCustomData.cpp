/*
 * Copies a key only if its value has the expected JSON type, so a wrong type counts as a missing
 * key and cannot spoil the others.
 */
#include "services/ItemCustomData.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

ItemCustomData ItemCustomData::Parse(const std::optional<std::string>& text) {
  ItemCustomData data;
  if (!text || text->empty()) return data;
  try {
    const auto json = nlohmann::json::parse(*text);
    // Valid JSON that is no object, such as a bare number, gives the defaults without a warning.
    if (!json.is_object()) return data;
    if (auto it = json.find("sprite"); it != json.end() && it->is_string()) data.sprite = it->get<std::string>();
    if (auto it = json.find("canDouble"); it != json.end() && it->is_boolean()) data.canDouble = it->get<bool>();
    if (auto it = json.find("levelRequirement"); it != json.end() && it->is_number_integer()) {
      data.levelRequirement = it->get<int>();
    }
    if (auto it = json.find("requirements"); it != json.end() && it->is_array()) {
      std::vector<int> values;
      // Entries that are not integers are skipped: [10, "x", 50] gives 10 and 50. An empty array
      // still sets the field, unlike a missing key.
      for (const auto& value : *it) {
        if (value.is_number_integer()) values.push_back(value.get<int>());
      }
      data.requirements = std::move(values);
    }
  } catch (const nlohmann::json::exception&) {
    engine::Log::Warning("Item custom data is not valid JSON: " + *text);
  }
  return data;
}
