// Every language file says every term of the English one, nothing else, and
// keeps each text's placeholders, so no screen shows a bare key or loses a
// number when the player switches language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

namespace {

// Points into the source tree, so the test reads the language files as they are kept there.
const std::filesystem::path Folder = std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content/Localization";

// A file that is missing or is not valid JSON makes parse throw, which fails the test.
nlohmann::json Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// A multiset ignores order but keeps counts: "{1} of {0}" matches "{0} of {1}", while using {0}
// twice does not match using it once.
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

TEST(TranslationsTest, EveryLanguageHasTheEnglishTermsWithTheirPlaceholders) {
  const auto english = Read(Folder / "en.json");
  int languages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
    if (entry.path().extension() != ".json" || entry.path().stem() == "en") continue;
    ++languages;
    const auto other = Read(entry.path());
    const std::string name = entry.path().filename().string();
    for (const auto& [term, text] : english.items()) {
      // Must stop the test, because indexing a const JSON object with an absent key is undefined.
      ASSERT_TRUE(other.contains(term)) << name << " lacks \"" << term << "\"";
      EXPECT_EQ(Placeholders(other[term].get<std::string>()), Placeholders(text.get<std::string>()))
          << name << " \"" << term << "\"";
      EXPECT_FALSE(other[term].get<std::string>().empty()) << name << " \"" << term << "\"";
    }
    for (const auto& [term, text] : other.items()) {
      EXPECT_TRUE(english.contains(term)) << name << " has \"" << term << "\", which English does not";
    }
  }
  // Without this the test would pass with no translation in the folder, as the loop would compare
  // nothing.
  EXPECT_GE(languages, 1) << "German at least";
}

}  // namespace
