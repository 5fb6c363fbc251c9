// LanguageSetting: which language the game speaks, kept on the device. The
// first start takes the machine's locale when there are terms for it
// ("de_DE.UTF-8" gives German) and English otherwise; from then on the
// player's choice in the settings holds, whatever the locale says.
#pragma once

#include <string>

#include "engine/device/ILocalization.h"
#include "engine/device/IPreferences.h"

class LanguageSetting final {
 public:
  static constexpr const char* PreferenceKey = "Language";
  static constexpr const char* DefaultLanguage = "en";

  LanguageSetting(engine::ILocalization& localization, engine::IPreferences& preferences);

  // Switches to the stored language, or at first start to the locale's.
  void Apply(const std::string& systemLocale);
  // The next language of the sorted list, stored; the last wraps to the first.
  void SelectNext();
  void Select(const std::string& language);
  const std::string& Current() const { return localization_.Language(); }

  // "de" of "de_DE.UTF-8", "de-AT" or "de"; empty for "C" and "POSIX".
  static std::string LanguageOfLocale(const std::string& locale);

 private:
  engine::ILocalization& localization_;
  engine::IPreferences& preferences_;
};
