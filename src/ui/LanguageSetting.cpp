/*
 * Chooses the game's language at start and when the player changes it. Apply and SelectNext only
 * pick a code; both end in Select, which switches the localization first and writes the preference
 * afterwards.
 */
#include "ui/LanguageSetting.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"

LanguageSetting::LanguageSetting(engine::ILocalization& localization, engine::IPreferences& preferences)
    : localization_(localization), preferences_(preferences) {}

std::string LanguageSetting::LanguageOfLocale(const std::string& locale) {
  std::string language;
  for (char c : locale) {
    // std::isalpha is undefined for negative char values, hence the cast to unsigned char.
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (language == "c" || language == "posix") return {};
  return language;
}

void LanguageSetting::Apply(const std::string& systemLocale) {
  const auto languages = localization_.Languages();
  auto known = [&](const std::string& language) {
    return std::find(languages.begin(), languages.end(), language) != languages.end();
  };
  std::string language = preferences_.GetString(PreferenceKey, "");
  if (!language.empty() && !known(language)) {
    engine::Log::Warning("The stored language \"" + language + "\" has no terms; using the locale's");
    language.clear();
  }
  // Also reached when a stored language was cleared just above, so one without terms falls back as
  // at a first start.
  if (language.empty()) {
    language = LanguageOfLocale(systemLocale);
    if (!known(language)) language = DefaultLanguage;
  }
  Select(language);
}

void LanguageSetting::SelectNext() {
  const auto languages = localization_.Languages();
  if (languages.empty()) return;
  auto it = std::find(languages.begin(), languages.end(), Current());
  // A current language missing from the list counts as the last, which also keeps std::next off
  // the end iterator.
  const bool last = it == languages.end() || std::next(it) == languages.end();
  Select(last ? languages.front() : *std::next(it));
}

void LanguageSetting::Select(const std::string& language) {
  // A refused language returns before the preference is touched, so only an accepted one is
  // stored.
  if (!localization_.SetLanguage(language)) return;
  if (preferences_.GetString(PreferenceKey, "") == language) return;
  preferences_.SetString(PreferenceKey, language);
  preferences_.Save();
}
