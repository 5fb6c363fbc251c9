#include "engine/platform/notify/LibnotifyDesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Without a session bus GLib would try to start one (autolaunch under X11),
// which a game must not do behind the player's back.
bool HasSessionBus() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored);
}

}  // namespace

std::unique_ptr<LibnotifyDesktopNotifier> LibnotifyDesktopNotifier::Open(const std::string& applicationName) {
  if (!HasSessionBus()) return nullptr;
  if (!notify_is_initted() && !notify_init(applicationName.c_str())) return nullptr;
  // Asking for the server's name is the one call that tells whether a
  // notification daemon answers on the session bus.
  char* name = nullptr;
  char* vendor = nullptr;
  char* version = nullptr;
  char* spec = nullptr;
  if (!notify_get_server_info(&name, &vendor, &version, &spec)) {
    notify_uninit();
    return nullptr;
  }
  Log::Info(std::string("Desktop notifications through ") + (name ? name : "a notification service"));
  g_free(name);
  g_free(vendor);
  g_free(version);
  g_free(spec);
  return std::unique_ptr<LibnotifyDesktopNotifier>(new LibnotifyDesktopNotifier());
}

LibnotifyDesktopNotifier::~LibnotifyDesktopNotifier() {
  if (notify_is_initted()) notify_uninit();
}

bool LibnotifyDesktopNotifier::Show(const DesktopNotification& notification) {
  NotifyNotification* shown =
      notify_notification_new(notification.title.c_str(), notification.body.c_str(),
                              notification.iconName.empty() ? nullptr : notification.iconName.c_str());
  if (!shown) return false;
  const NotifyUrgency urgency = notification.urgency <= 0   ? NOTIFY_URGENCY_LOW
                                : notification.urgency >= 2 ? NOTIFY_URGENCY_CRITICAL
                                                            : NOTIFY_URGENCY_NORMAL;
  notify_notification_set_urgency(shown, urgency);
  GError* error = nullptr;
  const bool ok = notify_notification_show(shown, &error);
  if (error) {
    Log::Warning(std::string("The desktop notification could not be shown: ") + error->message);
    g_error_free(error);
  }
  g_object_unref(G_OBJECT(shown));
  return ok;
}

}  // namespace engine
