// Localization: ILocalization from JSON files, one per language, each an
// object of term key -> text, named after the language in one folder
// ("content/Localization/en.json", "de.json", ...). An unknown term gives
// its key back and a warning in the log, once per key and language, so a
// missing text shows up in the log without flooding it every frame. A file
// that cannot be read leaves the terms as they were (with an error in the
// log): at start-up that means every term unknown, on a language switch the
// previous language stays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/ILocalization.h"

namespace engine {

class Localization final : public ILocalization {
 public:
  Localization() = default;
  // The language named by the file's stem; the other languages are the
  // files beside it.
  explicit Localization(const std::filesystem::path& file);

  // Replaces the terms with those of the JSON text; false (and an error in
  // the log) when the text is not an object of strings.
  bool LoadTerms(std::string_view json, const std::string& origin = "localisation text");

  std::string Translate(const std::string& term) const override;
  bool HasTerm(const std::string& term) const override;
  const std::string& Language() const override { return language_; }
  // Reads <folder>/<language>.json; a language is letters, digits, '-' and
  // '_' only, so it cannot name a file elsewhere.
  bool SetLanguage(const std::string& language) override;
  // The JSON files of the folder; the current language alone without one.
  std::vector<std::string> Languages() const override;
  std::uint64_t Revision() const override { return revision_; }
  std::size_t TermCount() const { return terms_.size(); }

 private:
  bool LoadFile(const std::filesystem::path& file);

  std::filesystem::path folder_;
  std::string language_;
  std::uint64_t revision_ = 0;
  std::map<std::string, std::string, std::less<>> terms_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
