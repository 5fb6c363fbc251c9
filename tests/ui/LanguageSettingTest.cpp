// The first start's language from the locale, the stored choice after it,
// and stepping through the languages there are terms for.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/device/Localization.h"
#include "support/InMemoryPreferences.h"
#include "ui/LanguageSetting.h"

namespace {

const std::filesystem::path English = std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content/Localization/en.json";

TEST(LanguageSettingTest, NamesTheLanguageOfALocale) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"de-AT", "de"}, {"DE", "de"}, {"en_GB", "en"}, {"C", ""},
      {"POSIX", ""},         {"C.UTF-8", ""}, {"", ""},
  };
  for (const auto& [locale, language] : cases) {
    EXPECT_EQ(LanguageSetting::LanguageOfLocale(locale), language) << locale;
  }
}

TEST(LanguageSettingTest, TheFirstStartFollowsTheLocaleAndLaterStartsTheStoredChoice) {
  struct Case {
    const char* stored;  // "" for a first start
    const char* locale;
    const char* expected;
  };
  const Case cases[] = {
      {"", "de_DE.UTF-8", "de"},  // a German machine starts in German
      {"", "fr_FR.UTF-8", "en"},  // no French terms: English
      {"", "", "en"},
      {"en", "de_DE.UTF-8", "en"},  // the player's choice outlasts the locale
      {"de", "en_US.UTF-8", "de"},
      {"xx", "de_DE.UTF-8", "de"},  // a stored language without terms falls back to the locale
  };
  for (const auto& c : cases) {
    engine::Localization localization(English);
    InMemoryPreferences preferences;
    if (*c.stored) preferences.SetString(LanguageSetting::PreferenceKey, c.stored);
    LanguageSetting(localization, preferences).Apply(c.locale);
    EXPECT_EQ(localization.Language(), c.expected) << c.stored << " / " << c.locale;
    EXPECT_EQ(preferences.GetString(LanguageSetting::PreferenceKey, ""), c.expected) << c.stored << " / " << c.locale;
  }
}

TEST(LanguageSettingTest, SelectNextStepsThroughTheLanguagesWrapsAroundAndIsStored) {
  engine::Localization localization(English);
  InMemoryPreferences preferences;
  LanguageSetting setting(localization, preferences);
  setting.Apply("");
  ASSERT_EQ(localization.Languages(), (std::vector<std::string>{"de", "en"}));
  setting.SelectNext();  // en is the last: the first follows
  EXPECT_EQ(setting.Current(), "de");
  EXPECT_EQ(localization.Translate("settings_language_name"), "Deutsch");
  EXPECT_EQ(preferences.GetString(LanguageSetting::PreferenceKey, ""), "de");
  setting.SelectNext();
  EXPECT_EQ(setting.Current(), "en");
  EXPECT_EQ(localization.Translate("settings_language_name"), "English");
}

}  // namespace
