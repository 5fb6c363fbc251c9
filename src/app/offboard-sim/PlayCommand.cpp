#include <iostream>

#include "CommandSupport.h"
#include "Commands.h"
#include "Playground.h"
#include "automation/AutomationDriver.h"
#include "automation/ScriptParser.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlWindowDriver.h"
#include "engine/signals/SignalBus.h"

namespace Commands {

const char* const PlayUsage =
    "usage: offboard-sim play LEVEL [--headless] [--frames N] [--record FILE] [--replay FILE]\n"
    "                             [--screenshot FILE --at-frame N] [--automate SCRIPT]\n"
    "  Plays the level on the game's board: drag a passenger onto another or onto a free seat or\n"
    "  aisle cell to swap (within the level's swaps), press the door buttons, U takes back the last\n"
    "  swap, Space or Enter starts the simulation, Esc closes. When the run ends the grade is\n"
    "  printed as `offboard-sim run` prints it.\n"
    "  --headless          no window (input only from --replay); ends when the run ends\n"
    "  --frames N          stop after N frames\n"
    "  --record FILE       write the input as JSON lines\n"
    "  --replay FILE       feed a recording back instead of live input\n"
    "  --screenshot FILE   write a PNG of frame --at-frame N (headless too)\n"
    "  --automate SCRIPT   run the script's steps on the board, then exit (see the README's\n"
    "                      Automation section; wait-state and expect-state name the phase:\n"
    "                      loading, swap, simulation, finished, failed)\n"
    "Exit 0 when the run ended or the frames or the window ran out, 1 for a faulty level, a board\n"
    "that cannot be loaded, a run that did not end or a headless session whose simulation never\n"
    "starts, 2 for a usage error. With --automate: 0 when every step held, 1 at the first that\n"
    "did not (or a run that failed), 2 for a script that cannot be read.\n";

namespace {

struct PlayOptions {
  std::string level;
  bool headless = false;
  std::optional<std::uint64_t> frames;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::uint64_t> atFrame;
  std::optional<std::filesystem::path> automate;
};

PlayOptions ParsePlay(const std::vector<std::string>& args) {
  PlayOptions options;
  options.level = CommandSupport::ParseLevel(args, [&](const std::string& arg, ArgumentCursor& cursor) {
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      options.frames = static_cast<std::uint64_t>(ParseCount(cursor.ValueOf(arg), arg));
    } else if (arg == "--record") {
      options.record = cursor.ValueOf(arg);
    } else if (arg == "--replay") {
      options.replay = cursor.ValueOf(arg);
    } else if (arg == "--screenshot") {
      options.screenshot = cursor.ValueOf(arg);
    } else if (arg == "--automate") {
      options.automate = cursor.ValueOf(arg);
    } else if (arg == "--at-frame") {
      options.atFrame = static_cast<std::uint64_t>(ParseCount(cursor.ValueOf(arg), arg));
    } else {
      return false;
    }
    return true;
  });
  if (options.atFrame && !options.screenshot) throw UsageError("--at-frame needs --screenshot");
  if (options.screenshot && !options.atFrame) throw UsageError("--screenshot needs --at-frame");
  if (options.atFrame && *options.atFrame == 0) throw UsageError("--at-frame counts from 1");
  if (options.automate && options.replay) throw UsageError("--automate and --replay cannot be combined");
  return options;
}

// Prints the grade once, the moment the run ends.
void Report(Playground& playground, bool& reported) {
  if (reported) return;
  if (playground.CurrentPhase() == Playground::Phase::Finished && playground.Outcome()) {
    std::cout << ResultLine(*playground.Outcome()) << std::endl;
    reported = true;
  } else if (playground.CurrentPhase() == Playground::Phase::Failed) {
    std::cerr << "offboard-sim play: " << playground.Failure() << "\n";
    reported = true;
  }
}

// The playground's phases stand in for game states.
AutomationTarget PlaygroundTarget(Playground& playground) {
  AutomationTarget target;
  target.engine = &playground.Engine();
  target.signals = &playground.Services().Resolve<engine::SignalBus>();
  target.currentState = [&playground] { return std::string(ToString(playground.CurrentPhase())); };
  target.board = [&playground] { return playground.Board(); };
  return target;
}

int RunHeadless(Playground& playground, const PlayOptions& options, bool automated) {
  engine::Engine& engine = playground.Engine();
  std::unique_ptr<engine::SdlRenderBackend> offscreen;
  if (options.screenshot) {
    const engine::Vector2 size = engine.GetScene().ScreenSize();
    offscreen = engine::SdlRenderBackend::CreateOffscreen(
        static_cast<int>(size.x), static_cast<int>(size.y),
        engine::FontFiles{engine.Options().fontFile, engine.Options().boldFontFile});
    if (!offscreen) {
      std::cerr << "offboard-sim play: no offscreen renderer for the screenshot\n";
      return 1;
    }
    engine.SetRenderBackend(offscreen.get());
  }
  engine::FrameLoop& loop = playground.Loop();
  bool reported = false;
  bool shot = false;
  const std::uint64_t lastInput = engine.IsReplaying() ? engine.ReplayLastFrame() : 0;
  int exitCode = 0;
  while (!loop.QuitRequested()) {
    const std::uint64_t frame = loop.FrameCount() + 1;
    if (options.frames && frame > *options.frames) break;
    if (automated && frame > AutomationDriver::MaxFrames) break;
    const bool screenshotPending = options.screenshot && !shot;
    // A script decides itself when the session ends.
    if (!options.frames && !screenshotPending && !automated) {
      const auto phase = playground.CurrentPhase();
      if (phase == Playground::Phase::Finished || phase == Playground::Phase::Failed) break;
      // No input is left to come: a swap phase that is still on never ends.
      if (phase == Playground::Phase::Swap && frame > lastInput + 1) {
        std::cerr << "offboard-sim play: the simulation was never started (Space or Enter)\n";
        exitCode = 1;
        break;
      }
    }
    if (screenshotPending && frame == *options.atFrame) {
      engine.GetRenderer().RequestScreenshot(*options.screenshot);
      shot = true;
    }
    loop.RunFrame();
    Report(playground, reported);
  }
  if (offscreen) engine.SetRenderBackend(nullptr);
  if (playground.CurrentPhase() == Playground::Phase::Failed) return 1;
  if (options.screenshot && !(shot && engine.GetRenderer().LastScreenshotSucceeded())) {
    std::cerr << "offboard-sim play: no screenshot was written\n";
    return 1;
  }
  return exitCode;
}

int RunWindow(Playground& playground, const PlayOptions& options, bool automated) {
  engine::WindowOptions window;
  window.title = "Offboard playground";
  window.maxFrames = options.frames.value_or(options.atFrame.value_or(automated ? AutomationDriver::MaxFrames : 0));
  window.screenshotFile = options.screenshot;
  window.screenshotFrame = options.atFrame.value_or(1);
  engine::SdlWindowDriver driver(playground.Loop(), window);
  if (!driver.Open()) return 1;
  driver.Attach(playground.Engine());
  bool reported = false;
  const auto id = playground.Loop().Add(engine::FramePhase::EndOfFrame, [&] { Report(playground, reported); });
  driver.Run();
  playground.Loop().Remove(id);
  if (options.screenshot && !driver.ScreenshotWritten()) {
    std::cerr << "offboard-sim play: no screenshot was written (the window closed before frame "
              << window.screenshotFrame << ")\n";
    return 1;
  }
  return playground.CurrentPhase() == Playground::Phase::Failed ? 1 : 0;
}

}  // namespace

int Play(const std::vector<std::string>& args) {
  return CommandSupport::WithUsage("play", PlayUsage, [&] {
    const PlayOptions options = ParsePlay(args);
    std::optional<ParsedScript> script;
    if (options.automate) {
      script = ScriptParser::ParseFile(*options.automate);
      if (!script->Ok()) {
        std::cerr << "offboard-sim play: " << script->Describe(*options.automate) << "\n";
        return 2;
      }
    }
    LevelFile file;
    if (!CommandSupport::ReadLevel(options.level, file)) return 1;
    // A replay's engine starts where the recorded one did.
    engine::InputReplay replay;
    engine::EngineOptions engineOptions;
    if (options.replay) {
      if (!replay.Load(*options.replay)) return 1;
      if (replay.Session()) {
        engineOptions.randomSeed = replay.Session()->seed;
        engineOptions.utcStart = replay.Session()->utcStart;
      }
    }
    Playground playground(engineOptions);
    engine::Engine& engine = playground.Engine();
    if (options.record && !engine.StartRecording(*options.record)) return 1;
    if (options.replay) engine.StartReplay(std::move(replay));
    std::string error;
    if (!playground.Start(file, error)) {
      CommandSupport::ReportLevelError(file, error);
      return 1;
    }
    std::unique_ptr<AutomationDriver> automation;
    if (script) automation = std::make_unique<AutomationDriver>(PlaygroundTarget(playground), script->steps, std::cout);
    const int exitCode = options.headless ? RunHeadless(playground, options, automation != nullptr)
                                          : RunWindow(playground, options, automation != nullptr);
    if (!automation) return exitCode;
    if (!automation->Finished()) automation->Stop("the session ended before the script did");
    if (!automation->Passed()) {
      std::cerr << "offboard-sim play: " << automation->Failure() << "\n";
      return 1;
    }
    return exitCode;
  });
}

}  // namespace Commands
