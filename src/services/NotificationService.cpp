/*
 * Turns each schedule signal into a stored entry and, from a routine that polls every
 * CheckSeconds, shows the entries whose time has come. Texts stay term keys in the store and go
 * through the localization only at the moment of showing. Scheduling and showing meet only in
 * scheduled_, which also carries the entries over a restart.
 */
#include "services/NotificationService.h"

#include "engine/log/Log.h"

NotificationService::NotificationService(ISignalBus& signalBus, std::unique_ptr<engine::IDesktopNotifier> notifier,
                                         const engine::IUtcClock& clock, engine::IRoutineRunner& routineRunner,
                                         const engine::ILocalization& localization,
                                         const std::filesystem::path& dataDirectory)
    : signalBus_(signalBus),
      notifier_(std::move(notifier)),
      clock_(clock),
      localization_(localization),
      scheduled_(dataDirectory / FileName) {
  signalBus_.Subscribe<MetaGameSignals::ScheduleNotificationSignal>(this, &NotificationService::OnScheduleNotification);
  engine::Log::Info("Notification channel " + channel_.id + " (" + channel_.name + ": " + channel_.description +
                    ", importance " + std::to_string(channel_.importance) + ")");
  check_ = routineRunner.StartRoutine(CheckEverySecond());
}

// The routine runs on this object's members, so it is stopped before they are destroyed.
NotificationService::~NotificationService() {
  check_.Stop();
  signalBus_.TryUnsubscribe<MetaGameSignals::ScheduleNotificationSignal>(this,
                                                                         &NotificationService::OnScheduleNotification);
}

void NotificationService::OnScheduleNotification(const MetaGameSignals::ScheduleNotificationSignal& signal) {
  ScheduledNotification notification;
  notification.channel = channel_.id;
  notification.title = signal.Title;
  notification.body = signal.Body;
  notification.subtitle = signal.Subtitle;
  notification.smallIcon = SmallIcon;
  notification.largeIcon = LargeIcon;
  notification.dueAt = engine::ToUtcTicks(signal.DateTime);
  scheduled_.Schedule(notification);
}

// The check comes before the wait, so notifications that fell due while the game was closed do not
// wait out a first interval.
engine::Routine NotificationService::CheckEverySecond() {
  for (;;) {
    ShowDue();
    co_await engine::WaitSeconds{CheckSeconds};
  }
}

// TakeDue has already removed the entries and saved the list, so one that only reaches the log is
// not tried again.
void NotificationService::ShowDue() {
  for (const auto& notification : scheduled_.TakeDue(clock_.NowTicks())) Show(notification);
}

void NotificationService::Show(const ScheduledNotification& notification) {
  engine::DesktopNotification shown;
  shown.title = localization_.Translate(notification.title);
  shown.body = localization_.Translate(notification.body);
  shown.urgency = channel_.importance >= 4 ? 1 : 0;
  // A null notifier and one that returns false end the same way, in the log.
  if (notifier_ && notifier_->Show(shown)) return;
  log_.Show(shown);
}
