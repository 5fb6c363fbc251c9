// ScheduledNotifications: the notifications waiting for their time, kept in
// one file of the data directory so that those due while the game is closed
// are shown at its next start.
//
// File: {"notifications":[{"channel":"channel_id","title":T,"body":B,
// "subtitle":S,"smallIcon":"icon_small","largeIcon":"icon_large",
// "dueAt":TICKS}, ...]}, written atomically on every change. A file that
// cannot be read is moved aside as "<name>.corrupt" (with an error in the
// log) and a fresh, empty one is written in its place.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/util/UtcClock.h"

struct ScheduledNotification {
  std::string channel;
  std::string title;
  std::string body;
  std::string subtitle;
  std::string smallIcon;
  std::string largeIcon;
  engine::UtcTicks dueAt = 0;
};

class ScheduledNotifications final {
 public:
  explicit ScheduledNotifications(std::filesystem::path file);

  // Adds the notification; one waiting under the same title (the same
  // timer, restarted) is replaced. Saved at once.
  void Schedule(const ScheduledNotification& notification);
  // Removes and returns, earliest first, those due at `now`; saved when any was.
  std::vector<ScheduledNotification> TakeDue(engine::UtcTicks now);
  const std::vector<ScheduledNotification>& All() const { return waiting_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  void Read();
  void Save();

  std::filesystem::path file_;
  std::vector<ScheduledNotification> waiting_;
};
