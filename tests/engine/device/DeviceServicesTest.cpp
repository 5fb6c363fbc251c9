/*
 * Tests the small services that deal with the player's machine and with text: a stored device
 * identifier, opening web addresses, translated terms and JSON records. File tests work in a
 * temporary directory and often build a second object on the same path, so that the result must
 * come from disk and not from memory. Tests of bad input install a capturing log sink first, then
 * check both the fallback value and what was logged. The sections do not depend on each other.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/device/AtomicFile.h"
#include "engine/device/FileDeviceIdentifier.h"
#include "engine/device/JsonSerializer.h"
#include "engine/device/Localization.h"
#include "engine/device/SpawnUrlOpener.h"
#include "engine/log/Log.h"
#include "support/TestGame.h"

namespace {

// [SECTION] device identifier

TEST(FileDeviceIdentifierTest, IsMadeOnceAndThenTheSame) {
  testsupport::TempDirectory directory;
  // The temporary object is gone after this statement, so the equal value below can only come from
  // the stored file. A fresh directory then gives a different identifier.
  const std::string first = engine::FileDeviceIdentifier(directory.Path()).UniqueIdentifier();
  EXPECT_TRUE(engine::FileDeviceIdentifier::IsWellFormed(first)) << first;
  EXPECT_EQ(engine::FileDeviceIdentifier(directory.Path()).UniqueIdentifier(), first);
  testsupport::TempDirectory other;
  EXPECT_NE(engine::FileDeviceIdentifier(other.Path()).UniqueIdentifier(), first);
}

TEST(FileDeviceIdentifierTest, ADamagedFileIsKeptAsideAndReplaced) {
  testsupport::TempDirectory directory;
  std::ofstream(directory.Path() / "device-id") << "not an id";
  // The sink must exist before the identifier is read, since the damage is reported during that
  // read.
  engine::CapturingLogSink logs;
  const std::string made = engine::FileDeviceIdentifier(directory.Path()).UniqueIdentifier();
  EXPECT_TRUE(engine::FileDeviceIdentifier::IsWellFormed(made));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "is damaged"));
  EXPECT_EQ(*engine::ReadWholeFile(directory.Path() / "device-id.corrupt"), "not an id");
  // The replacement was stored under the original name, so a later reader gets it and does not
  // make yet another one.
  EXPECT_EQ(engine::FileDeviceIdentifier(directory.Path()).UniqueIdentifier(), made);
}

// The player's account hangs on the identifier: whitespace around it, as an
// editor or `echo` leaves, is not damage.
TEST(FileDeviceIdentifierTest, WhitespaceAroundTheStoredIdentifierIsIgnored) {
  // 32 hexadecimal digits, accepted as a well-formed identifier once the surrounding whitespace is
  // dropped.
  const std::string identifier = "0123456789abcdef0123456789abcdef";
  for (const std::string& stored :
       {identifier + "\n", identifier + "\r\n", "  " + identifier + " \n\n", "\t" + identifier}) {
    SCOPED_TRACE(stored);
    testsupport::TempDirectory directory;
    std::ofstream(directory.Path() / "device-id") << stored;
    engine::CapturingLogSink logs;
    EXPECT_EQ(engine::FileDeviceIdentifier(directory.Path()).UniqueIdentifier(), identifier);
    // Nothing at all may be logged, as the stored text counts as healthy.
    EXPECT_EQ(logs.Entries().size(), 0u);
    EXPECT_EQ(*engine::ReadWholeFile(directory.Path() / "device-id"), stored);  // left as the player wrote it
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "device-id.corrupt"));
  }
}

TEST(FileDeviceIdentifierTest, AFolderInPlaceOfTheFileIsKeptAsideAndNamed) {
  testsupport::TempDirectory directory;
  const auto file = directory.Path() / "device-id";
  // A directory takes the name of the file, so it can be neither read nor overwritten as one. It
  // has to be moved aside whole, with its contents, before a new identifier can be stored.
  std::filesystem::create_directories(file);
  std::ofstream(file / "inside") << "kept";
  engine::CapturingLogSink logs;
  const std::string made = engine::FileDeviceIdentifier(directory.Path()).UniqueIdentifier();
  EXPECT_TRUE(engine::FileDeviceIdentifier::IsWellFormed(made));
  // An ASSERT, because the next line takes the first message and would index an empty list if
  // there were none.
  ASSERT_EQ(logs.Count(engine::LogLevel::Error), 1u);
  const std::string message = logs.Messages(engine::LogLevel::Error)[0];
  EXPECT_NE(message.find(file.string() + " is a folder"), std::string::npos) << message;
  EXPECT_NE(message.find("kept as " + file.string() + ".corrupt"), std::string::npos) << message;
  EXPECT_EQ(*engine::ReadWholeFile(directory.Path() / "device-id.corrupt" / "inside"), "kept");
  EXPECT_EQ(engine::FileDeviceIdentifier(directory.Path()).UniqueIdentifier(), made);
}

// [SECTION] opening addresses

TEST(SpawnUrlOpenerTest, OnlyPlainWebAddressesAreOpened) {
  // Only http and https with a host pass, in either letter case. A leading dash could be taken for
  // an option by the opener program, and spaces or line breaks do not belong in an address.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.org/page?x=1&y=2", true},
      {"HTTP://example.org", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--manual", false},
      {"", false},
  };
  for (const auto& [url, openable] : cases) {
    EXPECT_EQ(engine::SpawnUrlOpener::IsOpenableUrl(url), openable) << url;
  }
}

TEST(SpawnUrlOpenerTest, HandsTheAddressOverAsOneArgumentWithoutAShell) {
  testsupport::TempDirectory directory;
  // A stand-in opener that records the arguments it was given, one per line.
  const auto script = directory.Path() / "record-args";
  const auto record = directory.Path() / "args.txt";
  // Quoting "$@" keeps each argument whole, so an address split into several would show up as
  // several lines in the file.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string() << "'\n";
  ::chmod(script.c_str(), 0755);

  engine::SpawnUrlOpener opener(script.string());
  // Full of characters that a shell would act on: run through one, the substitution would create a
  // file called pwned. It contains no space, since the address would otherwise be refused before
  // the opener starts.
  const std::string url = "https://example.org/$(touch${IFS}pwned);x=`id`&y=1|z";
  ASSERT_TRUE(opener.OpenUrl(url));
  // The opener runs as a separate process, so the recorded file may not be complete until it has
  // been waited for.
  opener.WaitForOpeners();
  // One line with the unchanged address proves that it arrived as a single argument; the newline
  // comes from the script's printf.
  EXPECT_EQ(*engine::ReadWholeFile(record), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));

  engine::CapturingLogSink logs;
  EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Refused to open"));
  // A program that cannot be started must be reported as false to the caller.
  EXPECT_FALSE(engine::SpawnUrlOpener((directory.Path() / "no-such-program").string()).OpenUrl("https://example.org"));
}

// [SECTION] localisation

TEST(LocalizationTest, UnknownTermsGiveTheKeyWithOneWarningEach) {
  engine::Localization localization;
  ASSERT_TRUE(localization.LoadTerms(R"({"purchase_failed_header": "Purchase failed"})"));
  engine::CapturingLogSink logs;
  EXPECT_EQ(localization.Translate("purchase_failed_header"), "Purchase failed");
  EXPECT_EQ(localization.Translate("missing_term"), "missing_term");
  // Asking for the same unknown term again returns the key but adds no warning, so three failed
  // lookups leave two warnings.
  EXPECT_EQ(localization.Translate("missing_term"), "missing_term");
  EXPECT_EQ(localization.Translate("other_term"), "other_term");
  const auto warnings = logs.Messages(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("missing_term"), std::string::npos);
  EXPECT_NE(warnings[1].find("other_term"), std::string::npos);
}

TEST(LocalizationTest, BadTextKeepsTheTermsItHad) {
  engine::Localization localization;
  ASSERT_TRUE(localization.LoadTerms(R"({"a": "A"})"));
  engine::CapturingLogSink logs;
  // A term that is not text, a top level that is not an object, and cut-off JSON each fail with
  // one error, and none of them may disturb the terms loaded before.
  EXPECT_FALSE(localization.LoadTerms(R"({"a": 1})"));
  EXPECT_FALSE(localization.LoadTerms("[\"a\"]"));
  EXPECT_FALSE(localization.LoadTerms("{"));
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 3u);
  EXPECT_EQ(localization.Translate("a"), "A");
}

TEST(LocalizationTest, TheEnglishContentFileLoads) {
  engine::CapturingLogSink logs;
  engine::Localization localization(std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Localization" / "en.json");
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u);
  EXPECT_TRUE(localization.HasTerm("purchase_failed_header"));
  // The translated text must still hold the {0} placeholder; a lookup that fell back to the key
  // would not contain it.
  EXPECT_NE(localization.Translate("select_level_popup_header").find("{0}"), std::string::npos);
}

// [SECTION] JSON records

enum class Colour { Red = 0, Blue = 3 };

struct Drop {
  std::string id;
  int amount = 0;
};
OFFBOARD_JSON_RECORD(Drop, id, amount)

struct Record {
  int count = 0;
  bool enabled = false;
  std::string name;
  Colour colour = Colour::Red;
  std::vector<Drop> drops;
  // The default differs from zero so that the test with missing fields can tell a kept default
  // from a zeroed member.
  float ratio = 0.5f;
};
OFFBOARD_JSON_RECORD(Record, count, enabled, name, colour, drops, ratio)

TEST(JsonSerializerTest, WritesCompactFieldsAndReadsThemBack) {
  Record record{3, true, "a \"b\"", Colour::Blue, {{"gem", 5}}, 0.25f};
  const std::string text = engine::JsonSerializer::ToJson(record);
  // The keys come out in alphabetical order, not in the order of the struct, and the enum is
  // written as its number, 3 for Blue.
  EXPECT_EQ(text,
            R"({"colour":3,"count":3,"drops":[{"amount":5,"id":"gem"}],"enabled":true,"name":"a \"b\"","ratio":0.25})");
  const auto back = engine::JsonSerializer::FromJson<Record>(text);
  EXPECT_EQ(back.count, 3);
  EXPECT_TRUE(back.enabled);
  EXPECT_EQ(back.name, "a \"b\"");
  EXPECT_EQ(back.colour, Colour::Blue);
  ASSERT_EQ(back.drops.size(), 1u);
  EXPECT_EQ(back.drops[0].id, "gem");
  // 0.25 has an exact binary form, so the round trip can be compared without a tolerance.
  EXPECT_EQ(back.ratio, 0.25f);
}

TEST(JsonSerializerTest, MissingFieldsKeepDefaultsAndBadTextIsAClearError) {
  const auto partial = engine::JsonSerializer::FromJson<Record>(R"({"count":7})");
  EXPECT_EQ(partial.count, 7);
  EXPECT_EQ(partial.ratio, 0.5f);
  EXPECT_THROW(engine::JsonSerializer::FromJson<Record>("{\"count\":"), engine::JsonFormatError);
  // Given a value beforehand, so that a failed TryFromJson can be seen to leave its target
  // untouched.
  Record kept;
  kept.count = 9;
  std::string error;
  EXPECT_FALSE(engine::JsonSerializer::TryFromJson(R"({"count":"many"})", kept, &error));
  EXPECT_EQ(kept.count, 9);
  EXPECT_FALSE(error.empty());
}

}  // namespace
