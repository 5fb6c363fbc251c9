// FilePreferences: IPreferences kept in one JSON file in the data directory
// ("preferences.json"). Every entry records its type, so reading a key as
// another type gives the default. Save writes the whole store atomically
// (see AtomicFile): a crash during a save leaves the previous file intact.
// A file that cannot be read or parsed (or a folder in its place) is moved
// aside as "preferences.json.corrupt" (with an error in the log) and the
// store starts empty, so nothing is lost and the next save does not
// overwrite the damaged data. A single entry whose value does not fit its
// type (an int beyond the int range, a float that is not finite as a float)
// is left out with a warning and the other entries are kept. SetFloat
// refuses infinity and NaN, so the file never holds them.
//
// File format: {"version":1,"entries":{"MusicVolume":{"float":0.5},
//                                      "ItemSlots":{"string":"..."}}}
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/device/IPreferences.h"

namespace engine {

class FilePreferences final : public IPreferences {
 public:
  static constexpr const char* FileName = "preferences.json";

  // Reads <directory>/preferences.json when it exists.
  explicit FilePreferences(std::filesystem::path directory);

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue) const override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  bool Save() override;

  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();

  std::filesystem::path file_;
  std::map<std::string, Value> entries_;
};

}  // namespace engine
