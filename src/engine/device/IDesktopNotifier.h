// IDesktopNotifier: shows a notification through the desktop's notification
// service, at once. Show is false when the notification could not be shown
// (no service reachable); the caller decides what to do instead.
#pragma once

#include <string>

namespace engine {

struct DesktopNotification {
  std::string title;
  std::string body;
  std::string iconName;  // a themed icon name or an absolute picture file; empty: none
  int urgency = 1;       // 0 low, 1 normal, 2 critical
};

class IDesktopNotifier {
 public:
  virtual ~IDesktopNotifier() = default;
  virtual bool Show(const DesktopNotification& notification) = 0;
};

// Writes every notification to the log: for runs with nobody at a desktop
// (headless, CI) and where no notification service answers.
class LogDesktopNotifier final : public IDesktopNotifier {
 public:
  bool Show(const DesktopNotification& notification) override;
};

}  // namespace engine
