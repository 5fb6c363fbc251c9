/*
 * Looks up a component's template fields and converts them from JSON to C++ values. Read fetches a
 * field through Raw, which notes the name as asked for, then picks a Convert overload by the
 * target's type. Mismatches go to the context through Error and return false, so loading can go on
 * and report several problems. UnreadFields compares the notes with the fields present, so it is
 * meaningful only after the component has done its reading.
 */
#include "engine/assets/FieldReader.h"

namespace engine {

const nlohmann::json* FieldReader::Raw(std::string_view name) {
  // Noted even when the field is absent or later fails to convert, so a badly typed field is not
  // also reported as unread.
  read_.insert(std::string(name));
  auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : &*it;
}

std::vector<std::string> FieldReader::UnreadFields() const {
  std::vector<std::string> unread;
  for (auto it = fields_.begin(); it != fields_.end(); ++it) {
    // "type" is never reported, whether or not it was read.
    if (it.key() == "type") continue;
    if (!read_.contains(it.key())) unread.push_back(it.key());
  }
  return unread;
}

std::optional<std::string> FieldReader::RefPath(const nlohmann::json& value, std::string_view name) {
  // Checks only the form; the path is looked up later, when the deferred Resolve runs.
  if (value.is_object() && value.contains("ref") && value["ref"].is_string()) {
    return value["ref"].get<std::string>();
  }
  Error(name, "expected {\"ref\": path}");
  return std::nullopt;
}

bool FieldReader::Convert(const nlohmann::json& j, bool& v, std::string_view name) {
  // The comma expression reports the error and returns false, leaving v at its earlier value.
  if (!j.is_boolean()) return Error(name, "expected true or false"), false;
  v = j.get<bool>();
  return true;
}

bool FieldReader::Convert(const nlohmann::json& j, int& v, std::string_view name) {
  // A number written as 3.0 is stored as floating point and refused here, while the float and
  // double overloads accept 3.
  if (!j.is_number_integer()) return Error(name, "expected a whole number"), false;
  v = j.get<int>();
  return true;
}

bool FieldReader::Convert(const nlohmann::json& j, float& v, std::string_view name) {
  if (!j.is_number()) return Error(name, "expected a number"), false;
  v = j.get<float>();
  return true;
}

bool FieldReader::Convert(const nlohmann::json& j, double& v, std::string_view name) {
  if (!j.is_number()) return Error(name, "expected a number"), false;
  v = j.get<double>();
  return true;
}

bool FieldReader::Convert(const nlohmann::json& j, std::string& v, std::string_view name) {
  if (!j.is_string()) return Error(name, "expected a string"), false;
  v = j.get<std::string>();
  return true;
}

namespace {
bool Numbers(const nlohmann::json& j, size_t min, size_t max) {
  // Both bounds are inclusive.
  if (!j.is_array() || j.size() < min || j.size() > max) return false;
  for (const auto& e : j) {
    if (!e.is_number()) return false;
  }
  return true;
}
}  // namespace

bool FieldReader::Convert(const nlohmann::json& j, Vector2& v, std::string_view name) {
  if (!Numbers(j, 2, 2)) return Error(name, "expected [x, y]"), false;
  v = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

bool FieldReader::Convert(const nlohmann::json& j, Vector3& v, std::string_view name) {
  if (!Numbers(j, 2, 3)) return Error(name, "expected [x, y, z]"), false;
  // z is optional: [1, 2] becomes (1, 2, 0).
  v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
  return true;
}

bool FieldReader::Convert(const nlohmann::json& j, Color& v, std::string_view name) {
  if (j.is_string()) {
    auto parsed = Color::Parse(j.get<std::string>());
    if (!parsed) return Error(name, "expected a colour \"#rrggbb\" or \"#rrggbbaa\""), false;
    v = *parsed;
    return true;
  }
  if (!Numbers(j, 3, 4)) return Error(name, "expected a colour"), false;
  // Alpha defaults to opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
  v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
  return true;
}

bool FieldReader::Convert(const nlohmann::json& j, std::vector<std::string>& v, std::string_view name) {
  if (!j.is_array()) return Error(name, "expected a list of strings"), false;
  v.clear();
  for (const auto& e : j) {
    if (!e.is_string()) return Error(name, "expected a list of strings"), false;
    v.push_back(e.get<std::string>());
  }
  return true;
}

bool FieldReader::Convert(const nlohmann::json& j, std::vector<float>& v, std::string_view name) {
  // The largest size_t means no upper limit, and an empty list is valid. The whole list is checked
  // before v is cleared, so a bad entry keeps the old values.
  if (!Numbers(j, 0, static_cast<size_t>(-1))) return Error(name, "expected a list of numbers"), false;
  v.clear();
  for (const auto& e : j) v.push_back(e.get<float>());
  return true;
}

bool FieldReader::Convert(const nlohmann::json& j, nlohmann::json& v, std::string_view) {
  // Accepts any JSON, null included, for components that parse a format of their own.
  v = j;
  return true;
}

}  // namespace engine
