// SpawnUrlOpener: IUrlOpener that starts the desktop's opener program
// ("xdg-open" by default) with the address as its only argument, through
// posix_spawnp: no shell is involved, so nothing in the address is ever
// interpreted as a command. Only absolute http and https addresses without
// control characters or spaces are passed on; anything else (file:,
// javascript:, an argument that looks like an option) is refused.
// Finished openers are reaped on later calls and on destruction.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/device/IUrlOpener.h"

namespace engine {

class SpawnUrlOpener final : public IUrlOpener {
 public:
  explicit SpawnUrlOpener(std::string program = "xdg-open");
  ~SpawnUrlOpener() override;
  SpawnUrlOpener(const SpawnUrlOpener&) = delete;
  SpawnUrlOpener& operator=(const SpawnUrlOpener&) = delete;

  bool OpenUrl(const std::string& url) override;

  static bool IsOpenableUrl(const std::string& url);
  // Waits for every started opener to end (tests and shutdown).
  void WaitForOpeners();

 private:
  void ReapFinished();

  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace engine
