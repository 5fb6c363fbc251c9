// offboard: the game. Thin on purpose: parse options, compose, drive frames.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "CommandLine.h"
#include "automation/AutomationDriver.h"
#include "automation/ScriptParser.h"
#include "composition/GameHost.h"
#include "engine/Engine.h"
#include "engine/frame/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlWindowDriver.h"
#include "engine/util/DataDirectory.h"

namespace {

// The script's verdict once the frames have stopped.
int Conclude(AutomationDriver& automation) {
  if (!automation.Finished()) automation.Stop("the run ended before the script did");
  if (!automation.Passed()) std::cerr << "offboard: " << automation.Failure() << "\n";
  return automation.ExitCode();
}

// The locale that names the language of messages, as the C library reads it.
std::string SystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::cerr << "offboard: " << options.error << "\n" << CommandLine::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }

  std::optional<ParsedScript> script;
  if (options.automateFile) {
    script = ScriptParser::ParseFile(*options.automateFile);
    if (!script->Ok()) {
      std::cerr << "offboard: " << script->Describe(*options.automateFile) << "\n";
      return 2;
    }
  }

  GameOptions gameOptions;
  gameOptions.dataDirectory = engine::ResolveDataDirectory(options.dataDirectory);
  gameOptions.headless = options.headless;
  gameOptions.contentDirectory = OFFBOARD_CONTENT_DIR;
  gameOptions.backendOffline = options.backendOffline;
  gameOptions.language = options.language;
  if (options.backendUrl) {
    gameOptions.backendUrl = *options.backendUrl;
  } else if (const char* url = std::getenv("OFFBOARD_BACKEND_URL"); url && *url) {
    gameOptions.backendUrl = url;
  }
  if (const std::string problem = engine::EnsureDirectory(gameOptions.dataDirectory); !problem.empty()) {
    engine::Log::Error("Cannot use the data directory " + gameOptions.dataDirectory.string() + ": " + problem);
    return 1;
  }

  // The seed and the clock's start come first: a replay's from its recording,
  // a window session's fresh (and recorded); a headless run and a script keep
  // the defaults, so a script meets the same game every time.
  engine::InputReplay replay;
  if (options.replayFile) {
    if (!replay.Load(*options.replayFile)) return 1;
    if (replay.Session()) {
      gameOptions.randomSeed = replay.Session()->seed;
      gameOptions.utcStart = replay.Session()->utcStart;
    }
  } else if (!options.headless && !options.automateFile) {
    gameOptions.randomSeed = std::random_device{}();
    gameOptions.followMachineClock = true;
    // Only a live session meets the machine's locale: scripts and headless
    // runs stay the same on every machine.
    gameOptions.systemLocale = SystemLocale();
  }

  GameHost host(gameOptions);
  engine::Engine& engine = host.Services().Resolve<engine::Engine>();
  if (options.recordFile && !engine.StartRecording(*options.recordFile)) return 1;
  if (options.replayFile) engine.StartReplay(std::move(replay));
  std::unique_ptr<AutomationDriver> automation;
  if (script) {
    automation =
        std::make_unique<AutomationDriver>(AutomationTarget::ForGame(host.Services()), script->steps, std::cout);
  }

  if (options.headless) {
    host.Start();
    engine::HeadlessDriver driver(host.Loop());
    const std::uint64_t untilEnd = automation ? AutomationDriver::MaxFrames : engine.ReplayLastFrame() + 1;
    driver.Run(options.frames.value_or(untilEnd));
    return automation ? Conclude(*automation) : 0;
  }

  engine::WindowOptions window;
  window.maxFrames = options.frames.value_or(automation ? AutomationDriver::MaxFrames : 0);
  window.screenshotFile = options.screenshotFile;
  window.screenshotFrame = options.screenshotFrame.value_or(1);
  engine::SdlWindowDriver driver(host.Loop(), window);
  if (!driver.Open()) return 1;
  driver.Attach(engine);
  host.Start();
  driver.Run();
  if (options.screenshotFile && !driver.ScreenshotWritten()) {
    engine::Log::Error("No screenshot was written (the window closed before frame " +
                       std::to_string(window.screenshotFrame) + ")");
    return 1;
  }
  return automation ? Conclude(*automation) : 0;
}
