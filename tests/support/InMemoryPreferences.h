// InMemoryPreferences: a preference store that keeps its values only in
// memory, for tests of the services that read device preferences.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/device/IPreferences.h"

class InMemoryPreferences final : public engine::IPreferences {
 public:
  bool HasKey(const std::string& key) const override { return values_.contains(key); }
  int GetInt(const std::string& key, int defaultValue) const override { return Get<int>(key, defaultValue); }
  float GetFloat(const std::string& key, float defaultValue) const override { return Get<float>(key, defaultValue); }
  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    return Get<std::string>(key, defaultValue);
  }
  // Also replaces a value of another type under the same key, which then reads only as an int.
  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  void SetFloat(const std::string& key, float value) override { values_[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  bool Save() override {
    // Nothing has to be written, as the setters have already stored the values. The count lets a
    // test see whether a service asked for a save.
    ++saves_;
    return true;
  }
  int Saves() const { return saves_; }

 private:
  // Returns the default both for a missing key and for a value stored as another type; nothing is
  // converted. After SetInt(key, 3), GetFloat(key, 1.0f) gives 1.0 and not 3.0, while HasKey(key)
  // is true.
  template <class T>
  T Get(const std::string& key, const T& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
  }
  std::map<std::string, std::variant<int, float, std::string>> values_;
  int saves_ = 0;
};
