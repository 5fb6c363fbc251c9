#include "engine/device/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/device/AtomicFile.h"
#include "engine/log/Log.h"

namespace engine {

Localization::Localization(const std::filesystem::path& file) {
  std::string error;
  auto text = ReadWholeFile(file, &error);
  if (!text) {
    Log::Error("Cannot read localisation: " + error);
    return;
  }
  LoadTerms(*text, file.string());
}

bool Localization::LoadTerms(std::string_view json, const std::string& origin) {
  const auto document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    Log::Error("Localisation in " + origin + " is not a JSON object of term keys");
    return false;
  }
  std::map<std::string, std::string, std::less<>> terms;
  for (const auto& [term, text] : document.items()) {
    if (!text.is_string()) {
      Log::Error("Localisation term \"" + term + "\" in " + origin + " is not a text");
      return false;
    }
    terms[term] = text.get<std::string>();
  }
  terms_ = std::move(terms);
  return true;
}

std::string Localization::Translate(const std::string& term) const {
  auto it = terms_.find(term);
  if (it != terms_.end()) return it->second;
  if (warned_.insert(term).second) Log::Warning("No localisation for the term \"" + term + "\"");
  return term;
}

bool Localization::HasTerm(const std::string& term) const { return terms_.contains(term); }

}  // namespace engine
