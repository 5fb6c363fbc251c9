/*
 * Keeps the waiting list in memory and mirrors it to the file: the constructor reads it once, and
 * from then on the file is only written, in full, after a change. Schedule adds entries and
 * TakeDue removes them, both ending in Save, so a restart finds the list as it last stood.
 */
#include "services/ScheduledNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/device/AtomicFile.h"
#include "engine/log/Log.h"

ScheduledNotifications::ScheduledNotifications(std::filesystem::path file) : file_(std::move(file)) {
  engine::RemoveStaleTemporaries(file_);
  Read();
}

void ScheduledNotifications::Read() {
  std::error_code missing;
  // A missing file is the normal first start: the list stays empty and nothing is logged.
  if (!std::filesystem::exists(file_, missing)) return;
  std::string reason;
  std::optional<std::string> text = engine::ReadWholeFile(file_, &reason);
  try {
    // Thrown so that a failed read takes the same way out as bad JSON or a missing field.
    if (!text) throw std::runtime_error(reason);
    const nlohmann::json document = nlohmann::json::parse(*text);
    // Read aside first, so one bad entry cannot leave half a list in waiting_.
    std::vector<ScheduledNotification> read;
    for (const auto& entry : document.at("notifications")) {
      ScheduledNotification notification;
      notification.channel = entry.at("channel").get<std::string>();
      notification.title = entry.at("title").get<std::string>();
      notification.body = entry.at("body").get<std::string>();
      notification.subtitle = entry.value("subtitle", std::string());
      notification.smallIcon = entry.value("smallIcon", std::string());
      notification.largeIcon = entry.value("largeIcon", std::string());
      notification.dueAt = entry.at("dueAt").get<engine::UtcTicks>();
      read.push_back(std::move(notification));
    }
    waiting_ = std::move(read);
  } catch (const std::exception& error) {
    waiting_.clear();
    // Must come before Save, which would otherwise write the empty list over the unreadable file.
    const std::filesystem::path aside = engine::KeepAside(file_);
    engine::Log::Error(
        "The scheduled notifications in " + file_.string() + " cannot be read (" + error.what() + "); " +
        (aside.empty() ? std::string("the file could not be moved aside") : "kept as " + aside.filename().string()) +
        " and started afresh");
    Save();
  }
}

void ScheduledNotifications::Schedule(const ScheduledNotification& notification) {
  std::erase_if(waiting_, [&](const ScheduledNotification& kept) { return kept.title == notification.title; });
  waiting_.push_back(notification);
  Save();
}

std::vector<ScheduledNotification> ScheduledNotifications::TakeDue(engine::UtcTicks now) {
  std::vector<ScheduledNotification> due;
  std::vector<ScheduledNotification> later;
  for (auto& notification : waiting_) {
    (notification.dueAt <= now ? due : later).push_back(std::move(notification));
  }
  waiting_ = std::move(later);
  // The stable sort keeps entries due at the same tick in the order they were scheduled.
  std::stable_sort(due.begin(), due.end(),
                   [](const ScheduledNotification& a, const ScheduledNotification& b) { return a.dueAt < b.dueAt; });
  // Saved before the caller shows anything, so a restart does not show them twice. The usual call
  // with nothing due writes no file.
  if (!due.empty()) Save();
  return due;
}

void ScheduledNotifications::Save() {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : waiting_) {
    list.push_back({{"channel", n.channel},
                    {"title", n.title},
                    {"body", n.body},
                    {"subtitle", n.subtitle},
                    {"smallIcon", n.smallIcon},
                    {"largeIcon", n.largeIcon},
                    {"dueAt", n.dueAt}});
  }
  std::string reason;
  // After a failed write the list in memory still stands, and the next change writes it whole
  // again.
  if (!engine::WriteFileAtomically(file_, nlohmann::json{{"notifications", list}}.dump(), &reason)) {
    engine::Log::Error("The scheduled notifications cannot be saved: " + reason);
  }
}
