// The desktop notifier never starts a session bus of its own: without one
// (CI, a console, a headless box) it is not made and the caller falls back
// to the log, which writes every notification.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/device/IDesktopNotifier.h"
#include "engine/log/Log.h"
#include "engine/platform/notify/LibnotifyDesktopNotifier.h"

namespace {

class ScopedUnset final {
 public:
  explicit ScopedUnset(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) old_ = value;
    ::unsetenv(name);
  }
  ~ScopedUnset() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DesktopNotifier, WithoutASessionBusNoneIsMadeAndTheLogShowsTheNotification) {
  ScopedUnset address("DBUS_SESSION_BUS_ADDRESS");
  ScopedUnset runtime("XDG_RUNTIME_DIR");
  EXPECT_EQ(engine::LibnotifyDesktopNotifier::Open("Offboard test"), nullptr);

  engine::CapturingLogSink log;
  engine::LogDesktopNotifier fallback;
  EXPECT_TRUE(fallback.Show({"Your delivery is ready", "New items have arrived at the terminal.", "", 1}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information,
                           "Notification: Your delivery is ready: New items have arrived at the terminal."));
}

}  // namespace
