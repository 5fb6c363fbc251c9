/*
 * Logs the title and body and reports success; icon name and urgency are left out.
 */
#include "engine/device/IDesktopNotifier.h"
#include "engine/log/Log.h"

namespace engine {

bool LogDesktopNotifier::Show(const DesktopNotification& notification) {
  Log::Info("Notification: " + notification.title + ": " + notification.body);
  return true;
}

}  // namespace engine
