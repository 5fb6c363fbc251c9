#include "engine/device/FilePreferences.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "engine/device/AtomicFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

template <class T>
T Get(const std::map<std::string, std::variant<int, float, std::string>>& entries, const std::string& key,
      const T& defaultValue) {
  auto it = entries.find(key);
  if (it == entries.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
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
    Log::Error("Cannot read preferences: " + error);
    return;
  }
  try {
    const auto document = nlohmann::json::parse(*text);
    std::map<std::string, Value> loaded;
    for (const auto& [key, entry] : document.at("entries").items()) {
      if (entry.contains("int") && entry["int"].is_number_integer()) {
        loaded[key] = entry["int"].get<int>();
      } else if (entry.contains("float") && entry["float"].is_number()) {
        loaded[key] = entry["float"].get<float>();
      } else if (entry.contains("string") && entry["string"].is_string()) {
        loaded[key] = entry["string"].get<std::string>();
      } else {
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
void FilePreferences::SetFloat(const std::string& key, float value) { entries_[key] = value; }
void FilePreferences::SetString(const std::string& key, const std::string& value) { entries_[key] = value; }
void FilePreferences::DeleteKey(const std::string& key) { entries_.erase(key); }

bool FilePreferences::Save() {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, value] : entries_) {
    if (const int* i = std::get_if<int>(&value)) entries[key] = {{"int", *i}};
    if (const float* f = std::get_if<float>(&value)) entries[key] = {{"float", *f}};
    if (const std::string* s = std::get_if<std::string>(&value)) entries[key] = {{"string", *s}};
  }
  const nlohmann::json document = {{"version", 1}, {"entries", entries}};
  std::string error;
  if (!WriteFileAtomically(file_, document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &error)) {
    Log::Error("Cannot save preferences: " + error);
    return false;
  }
  return true;
}

}  // namespace engine
