// LibnotifyDesktopNotifier: IDesktopNotifier on the freedesktop notification
// service through libnotify (D-Bus). Open is null when no service answers
// (no session bus, no notification daemon; a bus is never started for it),
// so a caller can fall back to the log. Each Show is one D-Bus call on the
// calling thread; a service that goes away later makes Show false.
#pragma once

#include <memory>
#include <string>

#include "engine/device/IDesktopNotifier.h"

namespace engine {

class LibnotifyDesktopNotifier final : public IDesktopNotifier {
 public:
  static std::unique_ptr<LibnotifyDesktopNotifier> Open(const std::string& applicationName);
  ~LibnotifyDesktopNotifier() override;
  LibnotifyDesktopNotifier(const LibnotifyDesktopNotifier&) = delete;
  LibnotifyDesktopNotifier& operator=(const LibnotifyDesktopNotifier&) = delete;

  bool Show(const DesktopNotification& notification) override;

 private:
  LibnotifyDesktopNotifier() = default;
};

}  // namespace engine
