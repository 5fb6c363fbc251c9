// ILocalization: the text of a term key in the current language, and the
// language itself, switchable while the game runs. Revision() rises with
// every change of the translations (a language switch, new terms), so a
// holder of a translated string knows to translate again without being
// called back; term texts check it when they are drawn. Format() is the one
// place "{0}", "{1}" ... placeholders are filled in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ILocalization {
 public:
  virtual ~ILocalization() = default;
  // The translation, or the key itself when the term is unknown.
  virtual std::string Translate(const std::string& term) const = 0;
  virtual bool HasTerm(const std::string& term) const = 0;

  // The language of the terms ("en"), empty when none is loaded.
  virtual const std::string& Language() const = 0;
  // Loads the terms of another language; false (the current terms stay)
  // when that language cannot be loaded.
  virtual bool SetLanguage(const std::string& language) = 0;
  // Every language there are terms for, sorted ("de", "en").
  virtual std::vector<std::string> Languages() const = 0;
  virtual std::uint64_t Revision() const = 0;

  // `pattern` with "{n}" replaced by args[n]; a placeholder without an
  // argument, and every other brace, stays as written.
  static std::string Format(std::string_view pattern, const std::vector<std::string>& args);
};

}  // namespace engine
