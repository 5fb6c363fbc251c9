// ILocalization: the text of a term key in the current language.
#pragma once

#include <string>

namespace engine {

class ILocalization {
 public:
  virtual ~ILocalization() = default;
  // The translation, or the key itself when the term is unknown.
  virtual std::string Translate(const std::string& term) const = 0;
  virtual bool HasTerm(const std::string& term) const = 0;
};

}  // namespace engine
