/*
 * Looks up texts in a map filled from one language's JSON file and swaps the whole map when the
 * language changes. The constructor and SetLanguage both go through LoadFile to LoadTerms, which
 * replaces the terms only after the complete text has been accepted. The language name is set by
 * those callers after a successful load, so LoadTerms called directly leaves it as it was.
 */
#include "engine/device/Localization.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/device/AtomicFile.h"
#include "engine/log/Log.h"

namespace engine {

// The folder is kept even when loading fails, so a later SetLanguage can still succeed. A bare
// "en.json" has no parent path, which rules out switching.
Localization::Localization(const std::filesystem::path& file) : folder_(file.parent_path()) {
  if (LoadFile(file)) language_ = file.stem().string();
}

bool Localization::LoadFile(const std::filesystem::path& file) {
  std::string error;
  auto text = ReadWholeFile(file, &error);
  if (!text) {
    Log::Error("Cannot read localisation: " + error);
    return false;
  }
  return LoadTerms(*text, file.string());
}

bool Localization::LoadTerms(std::string_view json, const std::string& origin) {
  const auto document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    Log::Error("Localisation in " + origin + " is not a JSON object of term keys");
    return false;
  }
  // Filled aside, so a term that is not a string rejects the text without disturbing the current
  // terms.
  std::map<std::string, std::string, std::less<>> terms;
  for (const auto& [term, text] : document.items()) {
    if (!text.is_string()) {
      Log::Error("Localisation term \"" + term + "\" in " + origin + " is not a text");
      return false;
    }
    terms[term] = text.get<std::string>();
  }
  terms_ = std::move(terms);
  // Another language may lack other terms: each is worth one warning again.
  warned_.clear();
  ++revision_;
  return true;
}

bool Localization::SetLanguage(const std::string& language) {
  // Choosing the current language again does not reread its file or raise the revision.
  if (language == language_) return true;
  const bool plain = !language.empty() && std::all_of(language.begin(), language.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
  });
  if (!plain) {
    Log::Error("Not a language name: \"" + language + "\"");
    return false;
  }
  if (folder_.empty()) {
    Log::Error("Cannot switch to the language " + language + ": the localisation has no folder of languages");
    return false;
  }
  if (!LoadFile(folder_ / (language + ".json"))) return false;
  language_ = language;
  return true;
}

std::vector<std::string> Localization::Languages() const {
  std::vector<std::string> languages;
  std::error_code error;
  if (!folder_.empty()) {
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
      if (entry.path().extension() == ".json") languages.push_back(entry.path().stem().string());
    }
  }
  // Reached with nothing found when there is no folder, or it cannot be opened, or it holds no
  // .json files.
  if (languages.empty() && !language_.empty()) languages.push_back(language_);
  std::sort(languages.begin(), languages.end());
  return languages;
}

std::string Localization::Translate(const std::string& term) const {
  auto it = terms_.find(term);
  if (it != terms_.end()) return it->second;
  // insert reports true just for a term not yet in the set, which limits the warning to the first
  // miss.
  if (warned_.insert(term).second) {
    Log::Warning("No localisation for the term \"" + term + "\"" + (language_.empty() ? "" : " in " + language_));
  }
  return term;
}

bool Localization::HasTerm(const std::string& term) const { return terms_.contains(term); }

}  // namespace engine
