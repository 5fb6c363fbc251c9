// INotificationService: device notifications for the building timers. It
// has no operations: NotificationService works through
// MetaGameSignals.ScheduleNotificationSignal.
#pragma once

class INotificationService {
 public:
  virtual ~INotificationService() = default;
};
