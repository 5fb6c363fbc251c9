/*
 * Holds typed preferences in a map and mirrors them to one JSON file. The constructor fixes the
 * file path and loads it, so reads work from memory straight away. Setters and DeleteKey change
 * the map alone, and those changes reach the disk when Save is called. Load and Save share one
 * layout, an object per key whose single member names the type, so a change to one side needs the
 * same change in the other.
 */
#include "engine/device/FilePreferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/device/AtomicFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The variant's active type must be exactly T, with no conversion: a key stored as the int 3 gives
// GetFloat its default, although HasKey reports it as present.
template <class T>
T Get(const std::map<std::string, std::variant<int, float, std::string>>& entries, const std::string& key,
      const T& defaultValue) {
  auto it = entries.find(key);
  if (it == entries.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

// An integer that fits an int; a larger one would otherwise wrap around.
std::optional<int> ReadInt(const nlohmann::json& value) {
  // The parser stores non-negative integers as unsigned and negative ones as signed, so each kind
  // gets its own range check before narrowing. 3000000000 is refused here because it exceeds
  // 2147483647, while -5 goes on to the signed branch. A number written as 1.0 is a float to the
  // parser and is refused by both.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(number);
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<std::int64_t>();
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(number);
}

// A number that is finite as a float; one beyond the float range would be
// infinite, and the JSON writer would save it as null.
std::optional<float> ReadFloat(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // The range is checked on the double, before the cast: 1e39 is finite as a double but too large
  // for a float.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(number);
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path directory) : file_(std::move(directory) / FileName) { Load(); }

void FilePreferences::Load() {
  RemoveStaleTemporaries(file_);
  std::error_code ignored;
  if (!std::filesystem::exists(file_, ignored)) return;
  std::string error;
  auto text = ReadWholeFile(file_, &error);
  if (!text) {
    // Set aside like a damaged file: a later save must not replace what could not be read.
    const auto aside = KeepAside(file_);
    Log::Error("Preferences file " + file_.string() + " cannot be read (" + error +
               "); starting with empty preferences" + (aside.empty() ? "" : ", it is kept as " + aside.string()));
    return;
  }
  try {
    // Parse errors, a missing "entries" member and the exception thrown below all end in the same
    // handler, which sets the whole file aside.
    const auto document = nlohmann::json::parse(*text);
    // Entries are gathered in a local map, so an exception halfway through leaves entries_ empty
    // instead of partly filled.
    std::map<std::string, Value> loaded;
    for (const auto& [key, entry] : document.at("entries").items()) {
      // One unusable value is refused on its own; the rest of the file stays.
      auto refuse = [&](const char* type, const nlohmann::json& value) {
        Log::Warning("Preferences entry \"" + key + "\" in " + file_.string() + " holds an unusable " + type +
                     " value (" + value.dump() + ") and is ignored");
      };
      // The type members are tried in the order int, float, string, and the first one present
      // decides. If its value is unusable, the others are not tried and the key stays absent, so
      // reads give the default.
      if (entry.contains("int")) {
        const auto& value = entry["int"];
        if (auto number = ReadInt(value))
          loaded[key] = *number;
        else
          refuse("int", value);
      } else if (entry.contains("float")) {
        const auto& value = entry["float"];
        if (auto number = ReadFloat(value))
          loaded[key] = *number;
        else
          refuse("float", value);
      } else if (entry.contains("string")) {
        const auto& value = entry["string"];
        if (value.is_string())
          loaded[key] = value.get<std::string>();
        else
          refuse("string", value);
      } else {
        // An entry without a known type member counts as damage to the whole file, unlike an
        // unusable value, which costs just that entry.
        throw std::invalid_argument("entry \"" + key + "\" has no int, float or string value");
      }
    }
    entries_ = std::move(loaded);
  } catch (const std::exception& failure) {
    const auto aside = KeepAside(file_);
    Log::Error("Preferences file " + file_.string() + " is damaged (" + failure.what() +
               "); starting with empty preferences" + (aside.empty() ? "" : ", the file is kept as " + aside.string()));
  }
}

bool FilePreferences::HasKey(const std::string& key) const { return entries_.contains(key); }

int FilePreferences::GetInt(const std::string& key, int defaultValue) const { return Get(entries_, key, defaultValue); }

float FilePreferences::GetFloat(const std::string& key, float defaultValue) const {
  return Get(entries_, key, defaultValue);
}

std::string FilePreferences::GetString(const std::string& key, const std::string& defaultValue) const {
  return Get(entries_, key, defaultValue);
}

void FilePreferences::SetInt(const std::string& key, int value) { entries_[key] = value; }
void FilePreferences::SetFloat(const std::string& key, float value) {
  // JSON has no infinity or NaN: such a value would be saved as null.
  if (!std::isfinite(value)) {
    Log::Warning("Preference \"" + key + "\" refused a value that is not a finite number; it keeps its value");
    return;
  }
  entries_[key] = value;
}
void FilePreferences::SetString(const std::string& key, const std::string& value) { entries_[key] = value; }
void FilePreferences::DeleteKey(const std::string& key) { entries_.erase(key); }

bool FilePreferences::Save() {
  // Starting from an explicit object makes an empty store save as {} and not as null.
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, value] : entries_) {
    if (const int* i = std::get_if<int>(&value)) entries[key] = {{"int", *i}};
    // The float is widened to double exactly, so it reads back unchanged: 0.1f is written as about
    // 0.100000001490116 and narrows to the same float on load.
    if (const float* f = std::get_if<float>(&value)) entries[key] = {{"float", *f}};
    if (const std::string* s = std::get_if<std::string>(&value)) entries[key] = {{"string", *s}};
  }
  const nlohmann::json document = {{"version", 1}, {"entries", entries}};
  std::string error;
  // The replace handler writes invalid UTF-8 in a key or string as the replacement character. With
  // the default handler dump would throw, and one bad string would stop the whole store from being
  // saved.
  if (!WriteFileAtomically(file_, document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &error)) {
    Log::Error("Cannot save preferences: " + error);
    return false;
  }
  return true;
}

}  // namespace engine
