/*
 * Plays a level file through the game's own session, in a window or headless, with input from the
 * player, a recording or a script. Play builds a LevelSessionHost, starts recording or replay
 * before the session starts, and wraps the host in a PlaySession that both frame loops ask whether
 * to go on. A loop ends on a quit request, a failed or left session or a frame limit; the headless
 * one also ends when no input remains and nothing is running. With a script, its result overrides
 * the loop's exit code when it did not pass.
 */
#include <iostream>

#include "CommandSupport.h"
#include "Commands.h"
#include "PlayKeys.h"
#include "RunWatch.h"
#include "automation/AutomationDriver.h"
#include "automation/ScriptParser.h"
#include "composition/LevelSessionHost.h"
#include "engine/Engine.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlWindowDriver.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "signals/ISignalBus.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "simulation/model/IGameModel.h"
#include "simulation/model/ISwapHistory.h"

namespace Commands {

const char* const PlayUsage =
    "usage: offboard-sim play LEVEL [--headless] [--frames N] [--record FILE] [--replay FILE]\n"
    "                             [--screenshot FILE --at-frame N] [--automate SCRIPT]\n"
    "                             [--level-number N] [--data DIR]\n"
    "  Plays the level file in the game itself: its composition, backend and services, and its\n"
    "  swap, simulation and evaluation states and screens. The session logs in at a fresh\n"
    "  embedded backend, then starts the level as the level map does; the evaluation screen's\n"
    "  replay plays the same file again. Besides the screens' buttons: Space or Enter starts the\n"
    "  simulation, U takes back the last swap, Esc closes. Each run's grade is printed as\n"
    "  `offboard-sim run` prints it; leaving the level (back to the map) ends the session.\n"
    "  --headless          no window, no audio (input only from --replay or --automate); ends\n"
    "                      once the input is over and no run is under way\n"
    "  --frames N          stop after N frames\n"
    "  --record FILE       write the input as JSON lines\n"
    "  --replay FILE       feed a recording back instead of live input\n"
    "  --screenshot FILE   write a PNG of frame --at-frame N (headless too)\n"
    "  --automate SCRIPT   run the script's steps against the game, then exit (see the README's\n"
    "                      Automation section; wait-state and expect-state name the game's\n"
    "                      state: CoreGameSwapState, CoreGameSimulationState, ...)\n"
    "  --level-number N    play the file as level N (from 1; Level_N.txt is level N already,\n"
    "                      any other file level 1): its aircraft's colour, rewards and stars\n"
    "  --data DIR          keep the game's data (backend, device files) in DIR; by default a\n"
    "                      fresh temporary directory, removed at the end\n"
    "Exit 0 when the session ended or the frames or the window ran out, 1 for a faulty level, a\n"
    "session that could not start (the reason is printed), a run that did not end or a headless\n"
    "session whose simulation never starts, 2 for a usage error. With --automate: 0 when every\n"
    "step held, 1 at the first that did not (or a session that failed), 2 for a script that\n"
    "cannot be read.\n";

namespace {

// The parsed command line; an empty optional means that the option was not given and that a
// default or the host decides.
struct PlayOptions {
  std::string level;
  bool headless = false;
  std::optional<std::uint64_t> frames;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::uint64_t> atFrame;
  std::optional<std::filesystem::path> automate;
  std::optional<int> levelNumber;
  std::optional<std::filesystem::path> data;
};

// ParseLevel walks the arguments and keeps LEVEL, while the handler here fills in the options.
// Rules between two options are checked after the walk, so their order on the command line does
// not matter.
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
    } else if (arg == "--level-number") {
      options.levelNumber = ParseCount(cursor.ValueOf(arg), arg);
      if (*options.levelNumber == 0) throw UsageError("--level-number counts from 1");
    } else if (arg == "--data") {
      const std::string& dir = cursor.ValueOf(arg);
      if (dir.empty()) throw UsageError("--data needs a directory");
      options.data = dir;
    } else {
      return false;
    }
    return true;
  });
  if (options.atFrame && !options.screenshot) throw UsageError("--at-frame needs --screenshot");
  if (options.screenshot && !options.atFrame) throw UsageError("--screenshot needs --at-frame");
  // Frames are numbered from 1 in both loops, so frame 0 would never come up for the screenshot.
  if (options.atFrame && *options.atFrame == 0) throw UsageError("--at-frame counts from 1");
  // Both of them supply the session's input, so only one may be in charge.
  if (options.automate && options.replay) throw UsageError("--automate and --replay cannot be combined");
  return options;
}

// The session as the frame loops see it: the game, the tool's keys and the
// grades of its runs.
class PlaySession final {
 public:
  // Takes references into the host, which must therefore outlive this object.
  explicit PlaySession(LevelSessionHost& host)
      : host_(host),
        gsm_(host.Services().Resolve<IGameStateMachine>()),
        keys_(host.Engine(), gsm_, host.Services().Resolve<ISignalBus>(), host.Services().Resolve<ISwapHistory>()),
        runs_(host.Services().Resolve<ISignalBus>(), host.Services().Resolve<IGameModel>(), std::cout) {}

  LevelSessionHost& Host() { return host_; }
  bool Failed() const { return host_.Session().CurrentStage() == LevelSession::Stage::Failed; }
  // Left is the ordinary end, when the player goes back to the map; unlike Failed it does not make
  // the exit code 1.
  bool Left() const { return host_.Session().CurrentStage() == LevelSession::Stage::Left; }

  // Prints why the session failed, once.
  void ReportFailure() {
    // Does nothing for a session that has not failed, so the loops may call it without asking
    // first.
    if (!Failed() || reported_) return;
    std::cerr << "offboard-sim play: " << host_.Session().Failure() << "\n";
    reported_ = true;
  }

  // Headless, once the input is over: whether the session is done, and with
  // which exit code (nullopt: go on).
  std::optional<int> DoneWithoutInput() {
    // Before the level is being played, the session still moves on by itself and needs no input;
    // the loop checks for Failed and Left on its own.
    if (host_.Session().CurrentStage() != LevelSession::Stage::Playing) return std::nullopt;
    // Both are asked, so the session goes on as long as either the watch or the state machine says
    // a run is in progress.
    if (runs_.RunUnderWay() || gsm_.IsActive<CoreGameSimulationState>()) return std::nullopt;
    // The swap state waits for a start that can no longer come once the input is over, so going on
    // would only use up frames.
    if (gsm_.IsActive<CoreGameSwapState>()) {
      std::cerr << "offboard-sim play: the simulation was never started (Space, Enter or the swap screen's start)\n";
      return 1;
    }
    return 0;
  }

  // Why a headless session that ran out of frames did not end.
  std::string Unfinished() const {
    if (runs_.RunUnderWay()) return "the run has not ended";
    return std::string("the session is still ") + ToString(host_.Session().CurrentStage());
  }

 private:
  LevelSessionHost& host_;
  // Must stay declared before keys_, because members are built in this order and keys_ is given
  // this reference.
  IGameStateMachine& gsm_;
  PlayKeys keys_;
  RunWatch runs_;
  bool reported_ = false;
};

// Drives frames without a window until the session, the input or a limit ends it. The exit code is
// 0 unless a limit, an idle swap screen, a failed session or a missing screenshot makes it 1.
int RunHeadless(PlaySession& session, const PlayOptions& options, bool automated) {
  engine::Engine& engine = session.Host().Engine();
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
    // The engine gets a plain pointer, so offscreen stays the owner and has to outlive its use.
    engine.SetRenderBackend(offscreen.get());
  }
  engine::FrameLoop& loop = session.Host().Loop();
  bool shot = false;
  // The last frame for which the recording holds input. It is 0 without a replay, so the check for
  // being done starts at frame 2.
  const std::uint64_t lastInput = engine.IsReplaying() ? engine.ReplayLastFrame() : 0;
  int exitCode = 0;
  while (!loop.QuitRequested() && !session.Failed() && !session.Left()) {
    const std::uint64_t frame = loop.FrameCount() + 1;
    // Stopping at --frames is an ordinary end, so the exit code stays as it is.
    if (options.frames && frame > *options.frames) break;
    if (frame > AutomationDriver::MaxFrames) {
      // A script's own limit fails its step; a session without one says why it did not end.
      if (!automated && !options.frames) {
        std::cerr << "offboard-sim play: " << session.Unfinished() << " after " << AutomationDriver::MaxFrames
                  << " frames\n";
        exitCode = 1;
      }
      break;
    }
    // While a picture is still due the session is kept going, even if it would otherwise count as
    // done.
    const bool screenshotPending = options.screenshot && !shot;
    // A script decides itself when the session ends.
    if (!options.frames && !screenshotPending && !automated && frame > lastInput + 1) {
      if (const auto done = session.DoneWithoutInput()) {
        exitCode = *done;
        break;
      }
    }
    if (screenshotPending && frame == *options.atFrame) {
      // Asked before RunFrame, so the picture is of this very frame.
      engine.GetRenderer().RequestScreenshot(*options.screenshot);
      shot = true;
    }
    loop.RunFrame();
  }
  // Detached before offscreen is destroyed at the end of the function, or the engine would be left
  // with a dangling pointer.
  if (offscreen) engine.SetRenderBackend(nullptr);
  session.ReportFailure();
  if (session.Failed()) return 1;
  // The shot flag covers a loop that ended before the chosen frame, when no picture was ever asked
  // for.
  if (options.screenshot && !(shot && engine.GetRenderer().LastScreenshotSucceeded())) {
    std::cerr << "offboard-sim play: no screenshot was written\n";
    return 1;
  }
  return exitCode;
}

// The windowed counterpart of RunHeadless. The driver runs the frames, so the session's end has to
// reach it as a quit request.
int RunWindow(PlaySession& session, const PlayOptions& options, bool automated, const std::string& title) {
  engine::WindowOptions window;
  window.title = title;
  // The first value present wins: --frames, the screenshot's frame, the bound for a script, else
  // 0. With --frames 50 --at-frame 80 the limit is 50, and the missing picture is reported below.
  window.maxFrames = options.frames.value_or(options.atFrame.value_or(automated ? AutomationDriver::MaxFrames : 0));
  window.screenshotFile = options.screenshot;
  window.screenshotFrame = options.atFrame.value_or(1);
  engine::FrameLoop& loop = session.Host().Loop();
  engine::SdlWindowDriver driver(loop, window);
  if (!driver.Open()) return 1;
  driver.Attach(session.Host().Engine());
  // Failing and leaving both close the window; which of the two it was is sorted out after the
  // run.
  const auto id = loop.Add(engine::FramePhase::EndOfFrame, [&] {
    if (session.Failed() || session.Left()) loop.RequestQuit();
  });
  driver.Run();
  // The loop belongs to the host and goes on existing, so the callback is removed once the driver
  // has finished.
  loop.Remove(id);
  session.ReportFailure();
  if (options.screenshot && !driver.ScreenshotWritten()) {
    std::cerr << "offboard-sim play: no screenshot was written (the window closed before frame "
              << window.screenshotFrame << ")\n";
    return 1;
  }
  return session.Failed() ? 1 : 0;
}

}  // namespace

int Play(const std::vector<std::string>& args) {
  return CommandSupport::WithUsage("play", PlayUsage, [&] {
    const PlayOptions options = ParsePlay(args);
    // Kept in this scope because its steps are handed to the driver further down. A script that
    // cannot be parsed ends the command with 2 before a game is built.
    std::optional<ParsedScript> script;
    if (options.automate) {
      script = ScriptParser::ParseFile(*options.automate);
      if (!script->Ok()) {
        std::cerr << "offboard-sim play: " << script->Describe(*options.automate) << "\n";
        return 2;
      }
    }
    LevelFile file;
    // Finds an unreadable level before a game is built for it. The host is then given only the
    // path; the name is kept for messages and the window title.
    if (!CommandSupport::ReadLevel(options.level, file)) return 1;

    LevelSessionOptions session;
    session.levelFile = file.path;
    session.levelNumber = options.levelNumber;
    session.game.headless = options.headless;
    session.game.contentDirectory = engine::EngineOptions::DefaultContentDirectory();
    if (options.data) session.game.dataDirectory = *options.data;
    // A replay's game starts where the recorded one did.
    engine::InputReplay replay;
    if (options.replay) {
      // Loaded this early because the seed and start time in a recording must be in the options
      // before the host is constructed.
      if (!replay.Load(*options.replay)) return 1;
      // A recording may lack this session data; the options then keep their defaults.
      if (replay.Session()) {
        session.game.randomSeed = replay.Session()->seed;
        session.game.utcStart = replay.Session()->utcStart;
      }
    }
    std::unique_ptr<LevelSessionHost> host;
    try {
      host = std::make_unique<LevelSessionHost>(session);
    } catch (const std::runtime_error& error) {
      std::cerr << "offboard-sim play: " << error.what() << "\n";
      return 1;
    }
    engine::Engine& engine = host->Engine();
    // Recording and replay both begin before Start, so the frames of a recording and of its replay
    // are counted from the same point.
    if (options.record && !engine.StartRecording(*options.record)) return 1;
    if (options.replay) engine.StartReplay(std::move(replay));
    std::string error;
    // Start can refuse the level for its own reasons, which are printed with the file's name like
    // other level errors.
    if (!host->Start(error)) {
      CommandSupport::ReportLevelError(file, error);
      return 1;
    }
    // Declared after the host and so destroyed before it, as it holds references to the host and
    // its services.
    PlaySession play(*host);
    std::unique_ptr<AutomationDriver> automation;
    if (script) {
      automation =
          std::make_unique<AutomationDriver>(AutomationTarget::ForGame(host->Services()), script->steps, std::cout);
    }
    const int exitCode = options.headless ? RunHeadless(play, options, automation != nullptr)
                                          : RunWindow(play, options, automation != nullptr, "Offboard: " + file.name);
    if (!automation) return exitCode;
    // The window may be closed or a frame limit reached in mid-script; the driver is given this
    // reason before its result is read.
    if (!automation->Finished()) automation->Stop("the session ended before the script did");
    if (!automation->Passed()) {
      std::cerr << "offboard-sim play: " << automation->Failure() << "\n";
      return 1;
    }
    // A passed script does not hide a failure of the loop itself, such as a screenshot that was
    // not written.
    return exitCode;
  });
}

}  // namespace Commands
