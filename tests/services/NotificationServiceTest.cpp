// Device notifications of the building timers: kept in the data directory,
// shown once due (while running and at the next start), replaced when a
// timer restarts, and a damaged file set aside and rebuilt. The desktop's
// notification service is a recording one here (CI has none); the log is
// the real fallback.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "services/NotificationService.h"

namespace {

using servicestest::Start;

// Stands for the desktop's notification service: records what it is asked
// to show, or refuses like a service that went away.
class RecordingNotifier final : public engine::IDesktopNotifier {
 public:
  // Holds a reference to the fixture's list, so what was shown can still be read after the service
  // that owns this notifier is destroyed.
  explicit RecordingNotifier(std::vector<engine::DesktopNotification>& shown, bool reachable = true)
      : shown_(shown), reachable_(reachable) {}
  bool Show(const engine::DesktopNotification& notification) override {
    // A refusal records nothing; the false result is what sends the notification to the log
    // instead.
    if (!reachable_) return false;
    shown_.push_back(notification);
    return true;
  }

 private:
  std::vector<engine::DesktopNotification>& shown_;
  bool reachable_;
};

class NotificationServiceTest : public servicestest::ServicesFixture {
 protected:
  // Also plays the restart of the game, as each service made in a test uses the same directory.
  // The old one is destroyed first, because a plain assignment would build the new service while
  // the old one still existed.
  void Make(bool reachable = true) {
    service.reset();
    service = std::make_unique<NotificationService>(*bus, std::make_unique<RecordingNotifier>(shown, reachable), clock,
                                                    runner, localization, directory.Path());
  }
  // The signal takes the body before the title, the reverse of this helper. Both are strings, so a
  // swap would still compile.
  void Schedule(engine::UtcTicks at, const std::string& title, const std::string& body) {
    bus->Fire(MetaGameSignals::ScheduleNotificationSignal(engine::FromUtcTicks(at), body, title, "subtitle"));
  }
  std::filesystem::path File() const { return directory.Path() / NotificationService::FileName; }
  // Reads the file from disk on each call, so the tests see what was really saved. A missing or
  // broken file makes the parse throw, which fails the test.
  nlohmann::json Stored() const { return nlohmann::json::parse(std::ifstream(File())); }
  // Moves the clock in one jump, then runs the frames of that time at 30 a second plus one: 2
  // seconds give 61 frames.
  void SecondsLater(int seconds) {
    clock.Advance(seconds * engine::TicksPerSecond);
    Frames(seconds * 30 + 1);
  }

  // Declared before the service, so it outlives the notifier that writes into it. It is not
  // cleared by Make and collects across restarts.
  std::vector<engine::DesktopNotification> shown;
  std::unique_ptr<NotificationService> service;
};

TEST_F(NotificationServiceTest, ANotificationIsKeptUntilDueThenShownTranslatedOnce) {
  Make();
  Schedule(Start + 60 * engine::TicksPerSecond, "notification_coffeshop_title", "notification_coffeshop_body");
  ASSERT_EQ(Stored()["notifications"].size(), 1u);
  // Schedule passes none of these three values, so they are defaults filled in on the way to the
  // file.
  EXPECT_EQ(Stored()["notifications"][0]["channel"], "channel_id");
  EXPECT_EQ(Stored()["notifications"][0]["smallIcon"], "icon_small");
  EXPECT_EQ(Stored()["notifications"][0]["largeIcon"], "icon_large");

  // The notification is due at 60 seconds: the clock stands at 59 here and at 61 after the next
  // step.
  SecondsLater(59);
  EXPECT_TRUE(shown.empty()) << "not before its time";
  SecondsLater(2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Your reward is ready");
  EXPECT_EQ(shown[0].body, "Fresh coffee is waiting for you in the coffee shop.");
  EXPECT_TRUE(Stored()["notifications"].empty());
  SecondsLater(5);
  EXPECT_EQ(shown.size(), 1u) << "shown once";
}

TEST_F(NotificationServiceTest, ARestartedTimerReplacesItsNotificationAndLeavesTheOthers) {
  Make();
  Schedule(Start + 100 * engine::TicksPerSecond, "notification_terminal_title", "notification_terminal_body");
  Schedule(Start + 200 * engine::TicksPerSecond, "notification_coffeshop_title", "notification_coffeshop_body");
  Schedule(Start + 300 * engine::TicksPerSecond, "notification_terminal_title", "notification_terminal_body");
  // Three were scheduled but two remain, since the second terminal entry took the place of the
  // first. The loop looks entries up by title and so does not depend on their order in the file.
  const auto waiting = Stored()["notifications"];
  ASSERT_EQ(waiting.size(), 2u);
  for (const auto& entry : waiting) {
    if (entry["title"] == "notification_terminal_title") {
      EXPECT_EQ(entry["dueAt"].get<engine::UtcTicks>(), Start + 300 * engine::TicksPerSecond);
    }
  }
  // 150 seconds is past the replaced time of 100 but before 200 and 300, so anything shown now
  // could only be the old entry.
  SecondsLater(150);
  EXPECT_TRUE(shown.empty()) << "the terminal's first time was replaced";
}

TEST_F(NotificationServiceTest, NotificationsThatFellDueWhileClosedShowAtTheNextStartEarliestFirst) {
  Make();
  // The later one is scheduled first, so showing them in the order they were scheduled would fail
  // the checks below.
  Schedule(Start + 20 * engine::TicksPerHour, "notification_coffeshop_title", "notification_coffeshop_body");
  Schedule(Start + 10 * engine::TicksPerHour, "notification_terminal_title", "notification_terminal_body");
  service.reset();  // the game is closed
  clock.Advance(24 * engine::TicksPerHour);
  // No frame runs after this, so both must be shown while the service is being constructed.
  Make();
  ASSERT_EQ(shown.size(), 2u) << "shown as the service starts";
  EXPECT_EQ(shown[0].title, "Your delivery is ready");
  EXPECT_EQ(shown[1].title, "Your reward is ready");
}

TEST_F(NotificationServiceTest, WithoutADesktopServiceTheNotificationGoesToTheLog) {
  Make(/*reachable=*/false);
  // Due at once, yet it is shown only when frames run, which is why the log can be captured from
  // after this call.
  Schedule(Start, "notification_terminal_title", "notification_terminal_body");
  engine::CapturingLogSink log;
  SecondsLater(1);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information,
                           "Notification: Your delivery is ready: New items have arrived at the terminal."));
}

TEST_F(NotificationServiceTest, ADamagedFileIsSetAsideAndRebuilt) {
  // Three kinds of damage: text that is not JSON, an entry without its due time and other fields,
  // and valid JSON whose top level is an array instead of an object.
  const std::vector<std::string> damaged{"{not json", R"({"notifications":[{"title":"x"}]})", R"([1,2])"};
  for (const auto& text : damaged) {
    SCOPED_TRACE(text);
    // Otherwise the copy set aside in the previous round could be mistaken for this round's.
    std::filesystem::remove(directory.Path() / "notifications.json.corrupt");
    // The temporary stream closes at the end of the statement, so the text is on disk before Make
    // reads it.
    std::ofstream(File()) << text;
    engine::CapturingLogSink log;
    Make();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read"));
    std::ifstream aside(directory.Path() / "notifications.json.corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text) << "kept as it was";
    EXPECT_TRUE(Stored()["notifications"].empty()) << "a fresh file in its place";
    Schedule(Start + engine::TicksPerHour, "notification_terminal_title", "notification_terminal_body");
    EXPECT_EQ(Stored()["notifications"].size(), 1u) << "and it works";
  }
}

}  // namespace
