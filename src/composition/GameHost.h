// GameHost: the composition of one game run. Owns the frame loop and the
// container, runs the installers and starts the container's entries; the
// caller then drives the loop with a window or headless driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "engine/frame/FrameLoop.h"
#include "engine/util/UtcClock.h"

struct GameOptions {
  std::filesystem::path dataDirectory;       // where the game stores what it keeps on the device
  bool headless = false;                     // no window, no audio device
  std::filesystem::path contentDirectory{};  // the build's content/ (empty: ./content)
  bool backendOffline{false};                // every backend call fails (to try connection errors)
  std::uint32_t randomSeed = 20240601u;      // the engine's random source (a replay sets the recorded one)
  engine::UtcTicks utcStart = 0;             // the game clock's start; 0: the machine's clock now
  bool followMachineClock = false;           // a live window session keeps up with the machine's clock
  std::string systemLocale{};                // picks the first start's language; empty: English
  std::string language{};                    // this run's language, over the stored one ("de")
  std::string backendUrl{};                  // a server (HttpBackendClient); empty: the embedded backend
};

class GameHost final {
 public:
  // Binds how a run begins, in Main's place among the installers.
  using EntryInstaller = std::function<void(engine::Container&)>;

  // The game: Main as the start-up entry, which moves to BootState. A tool
  // that starts elsewhere passes its own entry (which asks for Main, so the
  // game's states and their connections are made all the same).
  explicit GameHost(GameOptions options, const EntryInstaller& entry = {});
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Creates the start-up entries (Main and with it the game states) and
  // starts the game; per-frame entries run from the next frame on.
  void Start();

  engine::FrameLoop& Loop() { return *loop_; }
  engine::Container& Services() { return *container_; }
  const GameOptions& Options() const { return options_; }

 private:
  GameOptions options_;
  std::unique_ptr<engine::FrameLoop> loop_;
  std::unique_ptr<engine::Container> container_;
  engine::FrameLoop::CallbackId perFrame_ = 0;
  engine::FrameLoop::CallbackId waitForBackend_ = 0;
};
