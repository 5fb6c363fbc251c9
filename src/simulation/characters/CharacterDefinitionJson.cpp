/*
 * Converts the JSON text of a character definition into a struct, and lists the names of the
 * passenger kinds. Parse reports syntax errors, a missing BalanceValues object and wrongly typed
 * fields alike as CharacterDefinitionError, so callers handle one exception type.
 */
#include "simulation/characters/CharacterDefinitionJson.h"

#include <nlohmann/json.hpp>

#include "simulation/characters/ICharacterDefinitionSource.h"

namespace CharacterDefinitionJson {

CharacterDefinition Parse(const std::string& text) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw CharacterDefinitionError(std::string("is not valid JSON: ") + error.what());
  }
  if (!root.is_object() || !root.contains("BalanceValues") || !root["BalanceValues"].is_object()) {
    throw CharacterDefinitionError("BalanceValues must be an object");
  }
  const nlohmann::json& values = root["BalanceValues"];
  CharacterDefinition definition;
  // Returns null for an absent or null field, which leaves the struct's default in place; a
  // present field of the wrong type throws. The returned pointer refers into root and is valid
  // only while root lives.
  auto read = [&values](const char* key, auto check, const char* expected) -> const nlohmann::json* {
    auto it = values.find(key);
    if (it == values.end() || it->is_null()) return nullptr;
    if (!check(*it)) throw CharacterDefinitionError(std::string("BalanceValues.") + key + " must be " + expected);
    return &*it;
  };
  const auto isNumber = [](const nlohmann::json& v) { return v.is_number(); };
  // Tests how the number is written: 2 passes, while 2.0 is parsed as a float and rejected.
  const auto isInteger = [](const nlohmann::json& v) { return v.is_number_integer(); };
  if (auto* v = read("StandUpPriority", isNumber, "a number")) definition.StandUpPriority = v->get<float>();
  if (auto* v = read("StartWalkPriority", isInteger, "an integer")) definition.StartWalkPriority = v->get<int>();
  if (auto* v = read("MovementDelay", isInteger, "an integer")) definition.MovementDelay = v->get<int>();
  if (auto* v = read("Color", isInteger, "an integer")) {
    definition.Color = static_cast<CharacterDefinition::SeatColor>(v->get<int>());
  }
  return definition;
}

// A position here is not the enum's value: "FastPassenger1" is at index 3, but FAST_PASSENGER_1 is
// 111.
const std::vector<std::string>& KindNames() {
  static const std::vector<std::string> names = {
      "ExtremeFastPassenger1", "ExtremeFastPassenger2", "ExtremeFastPassenger3", "FastPassenger1",
      "FastPassenger2",        "FastPassenger3",        "SlowPassenger1",        "SlowPassenger2",
      "SlowPassenger3",        "ExtremeSlowPassenger1", "ExtremeSlowPassenger2", "ExtremeSlowPassenger3"};
  return names;
}

}  // namespace CharacterDefinitionJson
