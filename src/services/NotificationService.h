// NotificationService: the device notifications of the building timers.
// Each MetaGameSignals.ScheduleNotificationSignal is kept, on channel
// "channel_id", in the data directory (ScheduledNotifications; a timer that
// restarts replaces its waiting notification) and shown through the
// desktop's notification service once its time has come: while the game
// runs (checked once a second on the game's clock) and, at the next start,
// those that fell due while it was closed. Where the desktop service cannot
// show it (headless, CI, no service on the bus) it goes to the log.
//
// The texts arrive as term keys and are shown translated; `Subtitle` is
// kept but not shown.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/device/IDesktopNotifier.h"
#include "engine/device/ILocalization.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/util/UtcClock.h"
#include "services/INotificationService.h"
#include "services/ScheduledNotifications.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"

struct NotificationChannel {
  std::string id = "channel_id";
  std::string name = "Default Channel";
  std::string description = "Generic notifications";
  int importance = 4;  // high
};

class NotificationService final : public INotificationService {
 public:
  static constexpr const char* FileName = "notifications.json";
  static constexpr const char* SmallIcon = "icon_small";
  static constexpr const char* LargeIcon = "icon_large";
  static constexpr double CheckSeconds = 1.0;

  // `notifier` may be null: every notification then goes to the log.
  NotificationService(ISignalBus& signalBus, std::unique_ptr<engine::IDesktopNotifier> notifier,
                      const engine::IUtcClock& clock, engine::IRoutineRunner& routineRunner,
                      const engine::ILocalization& localization, const std::filesystem::path& dataDirectory);
  ~NotificationService() override;

  const NotificationChannel& Channel() const { return channel_; }
  const ScheduledNotifications& Scheduled() const { return scheduled_; }
  // Shows every notification due now; the once-a-second check calls it.
  void ShowDue();

 private:
  void OnScheduleNotification(const MetaGameSignals::ScheduleNotificationSignal& signal);
  void Show(const ScheduledNotification& notification);
  engine::Routine CheckEverySecond();

  ISignalBus& signalBus_;
  std::unique_ptr<engine::IDesktopNotifier> notifier_;
  engine::LogDesktopNotifier log_;
  const engine::IUtcClock& clock_;
  const engine::ILocalization& localization_;
  NotificationChannel channel_;
  ScheduledNotifications scheduled_;
  engine::RoutineHandle check_;
};
