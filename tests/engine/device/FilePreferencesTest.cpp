/*
 * Checks that preferences survive saving, damage and even a killed process without losing good
 * values. Most tests write through one FilePreferences object, or put raw text on disk, and then
 * read through a new object on the same directory. A file that cannot be read as a whole is moved
 * aside with an error, while a single unusable entry is dropped with a warning. The last test
 * forks a child that dies while saving and lets the parent inspect what is left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>

#include "engine/device/AtomicFile.h"
#include "engine/device/FilePreferences.h"
#include "engine/log/Log.h"
#include "support/TestGame.h"

namespace {

using engine::FilePreferences;

// The path the store itself uses, so tests can plant a file there or look at what was written.
std::filesystem::path PreferencesFile(const testsupport::TempDirectory& directory) {
  return directory.Path() / FilePreferences::FileName;
}

TEST(FilePreferencesTest, ValuesSurviveASaveWithTheirTypes) {
  testsupport::TempDirectory directory;
  {
    // The inner scope ends this object before the next one is built, so the values read later can
    // come only from the file.
    FilePreferences preferences(directory.Path());
    preferences.SetFloat("MusicVolume", 0.1f);
    preferences.SetFloat("SFXVolume", 0.0f);
    preferences.SetInt("AppEvaluationCountdown", -3);
    // Quotes, a line break and a two-byte UTF-8 character check that the text is escaped and
    // restored byte for byte.
    preferences.SetString("ItemSlots", "{\"array\":[-1,-1,-1,-1]}\n\"quoted\" \xc3\xa9");
    preferences.SetString("Gone", "x");
    preferences.DeleteKey("Gone");
    ASSERT_TRUE(preferences.Save());
  }
  FilePreferences reread(directory.Path());
  EXPECT_EQ(reread.GetFloat("MusicVolume", 0.75f), 0.1f);
  EXPECT_EQ(reread.GetFloat("SFXVolume", 0.75f), 0.0f);  // a stored 0 is not the default
  EXPECT_EQ(reread.GetInt("AppEvaluationCountdown", 0), -3);
  EXPECT_EQ(reread.GetString("ItemSlots", ""), "{\"array\":[-1,-1,-1,-1]}\n\"quoted\" \xc3\xa9");
  EXPECT_FALSE(reread.HasKey("Gone"));
  // Another type, or no entry, gives the default.
  EXPECT_EQ(reread.GetInt("MusicVolume", 7), 7);
  // An int entry asked for as a string gives the default and is not converted.
  EXPECT_EQ(reread.GetString("AppEvaluationCountdown", "none"), "none");
  EXPECT_EQ(reread.GetFloat("Missing", 0.75f), 0.75f);
}

TEST(FilePreferencesTest, UnsavedChangesAreNotWritten) {
  testsupport::TempDirectory directory;
  {
    FilePreferences preferences(directory.Path());
    // The object goes away without Save, and its destructor must not write either: the file must
    // not exist at all.
    preferences.SetInt("a", 1);
  }
  EXPECT_FALSE(std::filesystem::exists(PreferencesFile(directory)));
}

TEST(FilePreferencesTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  testsupport::TempDirectory directory;
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"truncated", "{\"version\":1,\"entries\":{\"MusicVolume\":{\"flo"},
      {"not an object", "[1,2,3]"},
      {"entry without a value", "{\"version\":1,\"entries\":{\"a\":{\"colour\":\"red\"}}}"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // Each case starts from an empty directory; otherwise the copy set aside by the previous case
    // could be mistaken for this one's.
    std::filesystem::remove_all(directory.Path());
    std::filesystem::create_directories(directory.Path());
    std::ofstream(PreferencesFile(directory)) << text;
    engine::CapturingLogSink logs;
    FilePreferences preferences(directory.Path());
    EXPECT_FALSE(preferences.HasKey("MusicVolume"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "is damaged"));
    auto aside = engine::ReadWholeFile(directory.Path() / "preferences.json.corrupt");
    ASSERT_TRUE(aside);
    // The damaged text is kept unchanged under the new name, so nothing the player had is lost.
    EXPECT_EQ(*aside, text);
    // After the damaged file is set aside the store has to be usable: a value can be set, saved
    // and read again.
    preferences.SetFloat("MusicVolume", 0.5f);
    ASSERT_TRUE(preferences.Save());
    EXPECT_EQ(FilePreferences(directory.Path()).GetFloat("MusicVolume", 0.0f), 0.5f);
  }
}

// One value that does not fit its type costs that value, not the file.
TEST(FilePreferencesTest, OneUnusableValueIsLeftOutAndTheOthersKept) {
  testsupport::TempDirectory directory;
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"float beyond the float range", R"({"float":1e39})"},
      {"float saved as null by older builds", R"({"float":null})"},
      {"int beyond the int range", R"({"int":99999999999})"},
      {"int below the int range", R"({"int":-2147483649})"},
      {"int beyond 64 bits", R"({"int":18446744073709551615})"},
      {"int that is a fraction", R"({"int":2.5})"},
      {"string that is a number", R"({"string":7})"},
  };
  for (const auto& [name, odd] : cases) {
    SCOPED_TRACE(name);
    // The odd entry is placed between good ones, so that giving up at the first bad value would
    // lose those behind it. Truncating replaces the file saved by the previous case, as the
    // directory is shared.
    std::ofstream(PreferencesFile(directory), std::ios::trunc)
        << R"({"version":1,"entries":{"MusicVolume":{"float":0.25},"Odd":)" << odd
        << R"(,"Countdown":{"int":-2147483648},"ItemSlots":{"string":"slots"}}})";
    engine::CapturingLogSink logs;
    FilePreferences preferences(directory.Path());
    EXPECT_FALSE(preferences.HasKey("Odd"));
    EXPECT_EQ(preferences.GetInt("Odd", 3), 3);
    EXPECT_EQ(preferences.GetFloat("MusicVolume", 0.75f), 0.25f);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int and so
    // cannot simply be negated. It must still be accepted, while -2147483649 in the cases above is
    // one too low.
    EXPECT_EQ(preferences.GetInt("Countdown", 0), -2147483647 - 1);
    EXPECT_EQ(preferences.GetString("ItemSlots", ""), "slots");
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u);
    // One bad entry gives exactly one warning and no error, and the file is not set aside.
    ASSERT_EQ(logs.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "\"Odd\""));
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "preferences.json.corrupt"));

    // The next start reads the saved file without a word.
    ASSERT_TRUE(preferences.Save());
    // Drops the warning from the first read, so the check below counts only what the second read
    // logs.
    logs.Clear();
    FilePreferences next(directory.Path());
    EXPECT_EQ(logs.Entries().size(), 0u);
    EXPECT_EQ(next.GetFloat("MusicVolume", 0.75f), 0.25f);
    EXPECT_FALSE(next.HasKey("Odd"));
  }
}

TEST(FilePreferencesTest, AValueThatIsNotFiniteIsNeverWritten) {
  testsupport::TempDirectory directory;
  {
    FilePreferences preferences(directory.Path());
    preferences.SetFloat("MusicVolume", 0.5f);
    preferences.SetInt("Countdown", 4);
    engine::CapturingLogSink logs;
    // JSON has no number for infinity or NaN, so such a value is refused when it is set, not when
    // it is saved. That leaves the earlier 0.5 in place, and keys without an earlier value stay
    // absent.
    preferences.SetFloat("MusicVolume", std::numeric_limits<float>::infinity());
    preferences.SetFloat("SFXVolume", std::numeric_limits<float>::quiet_NaN());
    preferences.SetFloat("Other", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 3u);
    EXPECT_EQ(preferences.GetFloat("MusicVolume", 0.75f), 0.5f);  // keeps the value it had
    EXPECT_FALSE(preferences.HasKey("SFXVolume"));
    ASSERT_TRUE(preferences.Save());
  }
  // Looks at the raw text, because a null in place of a number would be dropped on the next read
  // and cost the player the setting.
  EXPECT_EQ(engine::ReadWholeFile(PreferencesFile(directory))->find("null"), std::string::npos);
  engine::CapturingLogSink logs;
  FilePreferences reread(directory.Path());
  EXPECT_EQ(logs.Entries().size(), 0u);
  EXPECT_EQ(reread.GetFloat("MusicVolume", 0.75f), 0.5f);
  EXPECT_EQ(reread.GetInt("Countdown", 0), 4);
}

TEST(FilePreferencesTest, AFolderInPlaceOfTheFileIsKeptAsideWithAClearMessage) {
  testsupport::TempDirectory directory;
  // Uses the file's own name for a folder, which has to be moved away whole before Save can create
  // a file there.
  std::filesystem::create_directories(PreferencesFile(directory));
  std::ofstream(PreferencesFile(directory) / "inside") << "kept";
  engine::CapturingLogSink logs;
  FilePreferences preferences(directory.Path());
  EXPECT_FALSE(preferences.HasKey("MusicVolume"));
  ASSERT_EQ(logs.Count(engine::LogLevel::Error), 1u);
  const std::string message = logs.Messages(engine::LogLevel::Error)[0];
  EXPECT_NE(message.find(PreferencesFile(directory).string() + " is a folder"), std::string::npos) << message;
  EXPECT_EQ(*engine::ReadWholeFile(directory.Path() / "preferences.json.corrupt" / "inside"), "kept");
  preferences.SetFloat("MusicVolume", 0.5f);
  ASSERT_TRUE(preferences.Save());
  EXPECT_EQ(FilePreferences(directory.Path()).GetFloat("MusicVolume", 0.0f), 0.5f);
}

TEST(FilePreferencesTest, AFailedSaveSaysSoAndChangesNothing) {
  testsupport::TempDirectory directory;
  // The directory does not exist, so the save has nowhere to write; it must return false and log
  // the reason.
  FilePreferences preferences(directory.Path() / "missing");
  preferences.SetInt("a", 1);
  engine::CapturingLogSink logs;
  EXPECT_FALSE(preferences.Save());
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Cannot save preferences"));
}

// A crash in the middle of a save: the child process may write only so many
// bytes (RLIMIT_FSIZE), so the kernel kills it (SIGXFSZ) partway through
// writing, at a byte count each case chooses. Whatever the point, the file
// must still hold the last complete save.
TEST(FilePreferencesTest, ASaveKilledMidWriteLeavesTheLastCompleteFile) {
  testsupport::TempDirectory directory;
  // One MiB per value makes the file larger than each limit below, so the child cannot finish its
  // write in any case. Different letters show which save the surviving text came from.
  const std::string first(1 << 20, 'a');
  const std::string second(1 << 20, 'b');
  {
    FilePreferences preferences(directory.Path());
    preferences.SetString("blob", first);
    preferences.SetInt("generation", 1);
    ASSERT_TRUE(preferences.Save());
  }
  // The limits stop the write before the first byte, after one byte, early, halfway and near the
  // end. The last one, 1048586 bytes, holds the whole blob but not the JSON around it and the
  // other entry.
  for (rlim_t limit : {rlim_t{0}, rlim_t{1}, rlim_t{4096}, rlim_t{1 << 19}, rlim_t{(1 << 20) + 10}}) {
    SCOPED_TRACE(limit);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Keeps the child's log lines out of the test output.
      engine::Log::SetStderrEnabled(false);
      FilePreferences preferences(directory.Path());
      preferences.SetString("blob", second);
      preferences.SetInt("generation", 2);
      // Set only after the store has read the existing file, and only in the child, so the
      // parent's own writes in later cases are not limited.
      const rlimit fileSize{limit, limit};
      ::setrlimit(RLIMIT_FSIZE, &fileSize);
      // Expected not to return, since SIGXFSZ ends the process. If it did, the child would leave
      // through _exit, which skips the test framework's cleanup, and the parent would see a normal
      // exit and fail the case.
      preferences.Save();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked first because the signal number below has a meaning only when a signal ended the
    // child.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    engine::CapturingLogSink logs;
    // Opening the store is also the step that must clear the dead child's leftovers, so it comes
    // before the directory is listed.
    FilePreferences survived(directory.Path());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u);
    // Generation and blob are checked together: both must be from the first save, as a mix of the
    // two would mean a partly written file.
    EXPECT_EQ(survived.GetInt("generation", -1), 1);
    EXPECT_EQ(survived.GetString("blob", ""), first);
    // The dead writer's temporary file is cleaned up.
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
  }
}

}  // namespace
