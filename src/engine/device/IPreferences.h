// IPreferences: the device's key-value preference store. Typed reads take a
// default for absent keys (or keys stored with another type); writes are
// kept in memory and persisted by Save.
#pragma once

#include <string>

namespace engine {

class IPreferences {
 public:
  virtual ~IPreferences() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual int GetInt(const std::string& key, int defaultValue) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Writes the store atomically; false (and an error in the log) on failure.
  virtual bool Save() = 0;
};

}  // namespace engine
