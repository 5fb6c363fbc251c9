// Localization: ILocalization from a JSON file of one language, an object of
// term key -> text ("content/Localization/en.json"). An unknown term gives
// its key back and a warning in the log, once per key, so a missing text
// shows up in the log without flooding it every frame. A file that cannot be
// read leaves every term unknown (with an error in the log).
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/device/ILocalization.h"

namespace engine {

class Localization final : public ILocalization {
 public:
  Localization() = default;
  explicit Localization(const std::filesystem::path& file);

  // Replaces the terms with those of the JSON text; false (and an error in
  // the log) when the text is not an object of strings.
  bool LoadTerms(std::string_view json, const std::string& origin = "localisation text");

  std::string Translate(const std::string& term) const override;
  bool HasTerm(const std::string& term) const override;
  std::size_t TermCount() const { return terms_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> terms_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
