/*
 * Runs the level editor on a level file or on a newly made cabin, in a window or headless. Edit
 * parses the options, turns either source into level text, builds an EditorHost from it and
 * attaches the grade printer, the keys and, if asked, a script. RunHeadless or RunWindow then
 * drives the frames until a quit, a failed session or a frame limit. The exit code is settled
 * last: a failed session comes first, then the script's result, then what the frame loop returned.
 */
#include <iostream>
#include <memory>

#include "CommandSupport.h"
#include "Commands.h"
#include "EditorLevelAnalysis.h"
#include "RunWatch.h"
#include "automation/AutomationDriver.h"
#include "automation/ScriptParser.h"
#include "composition/editor/EditorAutomation.h"
#include "composition/editor/EditorHost.h"
#include "composition/editor/EditorSession.h"
#include "composition/editor/LevelEditor.h"
#include "composition/editor/LevelEdits.h"
#include "engine/Engine.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlWindowDriver.h"
#include "signals/ISignalBus.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "simulation/level/LevelLimits.h"
#include "simulation/level/MapConfigJson.h"
#include "simulation/model/IGameModel.h"

namespace Commands {

const char* const EditUsage =
    "usage: offboard-sim edit LEVEL [--out FILE] [options]\n"
    "       offboard-sim edit --new COLUMNS ROWS --out FILE [options]\n"
    "  options: [--headless] [--frames N] [--size WIDTHxHEIGHT] [--screenshot FILE --at-frame N]\n"
    "           [--automate SCRIPT] [--data DIR]\n"
    "  Opens the level (or a new cabin of seats with an aisle down the middle and an exit at the\n"
    "  front) on the game's board with the level editor: the palette of the map-editing tools\n"
    "  (the twelve passenger kinds, clear seat, key character, priority field, split aisle) and the\n"
    "  cell kinds (seat, aisle, wall, exit), the level's swaps, turns and required key characters\n"
    "  with - and +, undo and redo, test play (the real simulation, then the evaluation; Esc or\n"
    "  the script's editor-resume comes back), the grade and the solver's answer, and save.\n"
    "  Save writes through the level writer, atomically, to --out (default: LEVEL), and never a\n"
    "  level that `offboard-sim check` rejects. In the window U undoes, Esc closes.\n"
    "  --new COLUMNS ROWS  a new cabin (1 to 24 columns, 2 to 40 rows)\n"
    "  --headless          no window, no audio (needs --automate or --frames)\n"
    "  --frames N          stop after N frames\n"
    "  --size WxH          the window's size in pixels (default 540x960)\n"
    "  --screenshot FILE   write a PNG of frame --at-frame N (headless too)\n"
    "  --automate SCRIPT   run the script's steps (the README's Automation and Level editor\n"
    "                      sections: editor-tool, editor-cell, editor-set, ...), then exit\n"
    "  --data DIR          keep the game's data in DIR (default: a fresh temporary directory)\n"
    "Each test play's grade and each answer and save is printed as a JSON line. Exit 0 when the\n"
    "session ended or the frames ran out, 1 for a faulty level or a session that could not start,\n"
    "2 for a usage error; with --automate 0 when every step held, 1 at the first that did not.\n";

namespace {

// The parsed command line. An empty optional means the option was not given, which the checks in
// ParseEdit and the fallbacks in RunWindow rely on.
struct EditOptions {
  std::string level;
  std::optional<std::pair<int, int>> newCabin;
  std::optional<std::filesystem::path> out;
  bool headless = false;
  std::optional<std::uint64_t> frames;
  int width = 540;
  int height = 960;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::uint64_t> atFrame;
  std::optional<std::filesystem::path> automate;
  std::optional<std::filesystem::path> data;
};

// Walks the arguments itself instead of calling ParseLevels, because here LEVEL may be absent when
// --new is given. Options are taken in any order, so rules that tie two of them together are
// tested after the loop.
EditOptions ParseEdit(const std::vector<std::string>& args) {
  EditOptions options;
  ArgumentCursor cursor(args);
  while (!cursor.Done()) {
    const std::string& arg = cursor.Next();
    if (arg == "--help" || arg == "-h") throw CommandSupport::HelpRequested{};
    if (arg == "--new") {
      // Each ValueOf call takes one more argument, so columns must be read before rows: "--new 5
      // 12" is 5 columns and 12 rows.
      const int columns = ParseCount(cursor.ValueOf(arg), arg);
      const int rows = ParseCount(cursor.ValueOf(arg), arg);
      if (columns < 1 || columns > LevelLimits::MaxSizeX || rows < 2 || rows > LevelLimits::MaxSizeY) {
        throw UsageError("--new takes 1 to 24 columns and 2 to 40 rows");
      }
      options.newCabin = {{columns, rows}};
    } else if (arg == "--out") {
      options.out = cursor.ValueOf(arg);
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      options.frames = static_cast<std::uint64_t>(ParseCount(cursor.ValueOf(arg), arg));
    } else if (arg == "--size") {
      const std::string& size = cursor.ValueOf(arg);
      // Splits at the first x: in "540x960" it sits at index 3, which leaves "540" for the width
      // and "960" for the height.
      const auto x = size.find('x');
      if (x == std::string::npos) throw UsageError("--size is WIDTHxHEIGHT, not '" + size + "'");
      options.width = ParseCount(size.substr(0, x), arg);
      options.height = ParseCount(size.substr(x + 1), arg);
      if (options.width < 64 || options.height < 64) throw UsageError("--size is at least 64x64");
    } else if (arg == "--screenshot") {
      options.screenshot = cursor.ValueOf(arg);
    } else if (arg == "--at-frame") {
      options.atFrame = static_cast<std::uint64_t>(ParseCount(cursor.ValueOf(arg), arg));
    } else if (arg == "--automate") {
      options.automate = cursor.ValueOf(arg);
    } else if (arg == "--data") {
      options.data = cursor.ValueOf(arg);
    } else if (!arg.empty() && arg[0] == '-') {
      throw UsageError("unknown option '" + arg + "'");
    } else if (options.level.empty()) {
      options.level = arg;
    } else {
      throw UsageError("only one LEVEL may be given");
    }
  }
  // True when both or neither are given. With both, each side is false; with neither, each side is
  // true; so exactly one source passes.
  if (options.level.empty() == !options.newCabin) throw UsageError("give either LEVEL or --new COLUMNS ROWS");
  // A new cabin has no file of its own, so without --out there would be no path to save to.
  if (options.newCabin && !options.out) throw UsageError("--new needs --out FILE, where the level is saved");
  if (options.screenshot.has_value() != options.atFrame.has_value())
    throw UsageError("--screenshot and --at-frame go together");
  // The frame loops number the first frame 1, so a request for frame 0 would never match.
  if (options.atFrame && *options.atFrame == 0) throw UsageError("--at-frame counts from 1");
  // Without a window nobody can close the session, so a script or a frame count has to bring it to
  // an end.
  if (options.headless && !options.automate && !options.frames)
    throw UsageError("--headless needs --automate or --frames");
  return options;
}

// Only a failed session ends the loops from here; the Esc key ends them through the loop's quit
// request.
bool SessionOver(EditorHost& host) { return host.Session().CurrentStage() == EditorSession::Stage::Failed; }

// Runs frames as fast as they come, with no window. A render backend is made only when a
// screenshot is wanted.
int RunHeadless(EditorHost& host, const EditOptions& options) {
  engine::Engine& engine = host.Engine();
  std::unique_ptr<engine::SdlRenderBackend> offscreen;
  if (options.screenshot) {
    // The scene already has the size from --size, since Edit sets it before this call, so the
    // picture gets those dimensions.
    const engine::Vector2 size = engine.GetScene().ScreenSize();
    offscreen = engine::SdlRenderBackend::CreateOffscreen(
        static_cast<int>(size.x), static_cast<int>(size.y),
        engine::FontFiles{engine.Options().fontFile, engine.Options().boldFontFile});
    if (!offscreen) {
      std::cerr << "offboard-sim edit: no offscreen renderer for the screenshot\n";
      return 1;
    }
    engine.SetRenderBackend(offscreen.get());
  }
  engine::FrameLoop& loop = host.Loop();
  while (!loop.QuitRequested() && !SessionOver(host)) {
    // The number of the frame about to run. With --frames 3, frames 1 to 3 run and the loop breaks
    // when this reaches 4.
    const std::uint64_t frame = loop.FrameCount() + 1;
    if (options.frames && frame > *options.frames) break;
    // A bound for sessions without --frames. Reaching it is no error here; a script still
    // unfinished by then is stopped in Edit.
    if (frame > AutomationDriver::MaxFrames) break;
    // Must be asked before RunFrame, so that the picture shows this frame and not the next one.
    if (options.screenshot && frame == *options.atFrame) engine.GetRenderer().RequestScreenshot(*options.screenshot);
    loop.RunFrame();
    // Holds the next frame back until the editor's answers are in, so a script's later steps do
    // not depend on how long the solver takes.
    host.Editor().WaitForAnswers();
  }
  // The engine has only a plain pointer to the offscreen backend, which is destroyed on return, so
  // it is detached first.
  if (offscreen) engine.SetRenderBackend(nullptr);
  if (options.screenshot && !engine.GetRenderer().LastScreenshotSucceeded()) {
    std::cerr << "offboard-sim edit: no screenshot was written\n";
    return 1;
  }
  return 0;
}

int RunWindow(EditorHost& host, const EditOptions& options, bool automated, const std::string& title) {
  engine::WindowOptions window;
  window.title = title;
  window.width = options.width;
  window.height = options.height;
  // The first limit present wins: --frames, then the screenshot's frame, then the script bound,
  // else 0. With --at-frame 30 and no --frames, the limit is 30.
  window.maxFrames = options.frames.value_or(options.atFrame.value_or(automated ? AutomationDriver::MaxFrames : 0));
  window.screenshotFile = options.screenshot;
  window.screenshotFrame = options.atFrame.value_or(1);
  engine::FrameLoop& loop = host.Loop();
  engine::SdlWindowDriver driver(loop, window);
  if (!driver.Open()) return 1;
  driver.Attach(host.Engine());
  // A failed session cannot be seen from inside the driver's run, so it is checked at the end of a
  // frame and turned into a quit request.
  const auto id = loop.Add(engine::FramePhase::EndOfFrame, [&] {
    if (SessionOver(host)) loop.RequestQuit();
  });
  driver.Run();
  // The loop belongs to the host and outlives this function, so the callback is taken out again.
  loop.Remove(id);
  if (options.screenshot && !driver.ScreenshotWritten()) {
    std::cerr << "offboard-sim edit: no screenshot was written\n";
    return 1;
  }
  return 0;
}

}  // namespace

int Edit(const std::vector<std::string>& args) {
  return CommandSupport::WithUsage("edit", EditUsage, [&] {
    const EditOptions options = ParseEdit(args);
    std::optional<ParsedScript> script;
    if (options.automate) {
      // The script is parsed before the level is opened or the host is built, so a bad script
      // gives 2 without starting a session.
      script = ScriptParser::ParseFile(*options.automate);
      if (!script->Ok()) {
        std::cerr << "offboard-sim edit: " << script->Describe(*options.automate) << "\n";
        return 2;
      }
    }
    EditorOptions editor;
    if (options.newCabin) {
      // The new cabin is written out as level text, so from here on it takes the same way into the
      // editor as a file does.
      editor.text = MapConfigJson::Write(LevelEdits::NewCabin(options.newCabin->first, options.newCabin->second));
    } else {
      // Opened as `check` opens it: a level that cannot be read or built is refused here.
      const auto opened = CommandSupport::Open(options.level);
      if (!opened) return 1;
      // Only the text is kept. The session built by Open served as a test and ends with this
      // block.
      editor.text = opened->file.text;
    }
    // For a new cabin the fallback is never used, as ParseEdit insists on --out.
    editor.file = options.out.value_or(options.level);
    editor.game.headless = options.headless;
    editor.game.contentDirectory = engine::EngineOptions::DefaultContentDirectory();
    if (options.data) editor.game.dataDirectory = *options.data;
    editor.analysis = std::make_shared<EditorLevelAnalysis>();
    editor.out = &std::cout;
    std::unique_ptr<EditorHost> host;
    try {
      // The options are moved into the host, so editor must not be read after this.
      host = std::make_unique<EditorHost>(std::move(editor));
    } catch (const std::exception& error) {
      std::cerr << "offboard-sim edit: " << error.what() << "\n";
      return 1;
    }
    engine::Engine& engine = host->Engine();
    // Set before Start and only when headless; with a window, RunWindow passes the size through
    // the window options.
    if (options.headless)
      engine.GetScene().SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    host->Start();
    LevelEditor& levelEditor = host->Editor();
    // Each test play's grade, as `run` prints it.
    RunWatch runs(host->Services().Resolve<ISignalBus>(), host->Services().Resolve<IGameModel>(), std::cout);
    const auto keys = engine.Events().UnhandledKey().Connect([&](engine::Key key) {
      if (key == engine::Key::Escape) {
        // Esc goes back one level: from a test play to the editor, and from the editor out of the
        // session.
        if (levelEditor.CurrentMode() == LevelEditor::Mode::TestPlaying) {
          levelEditor.Resume();
        } else {
          engine.Loop().RequestQuit();
        }
      } else if (key == engine::Key::U) {
        levelEditor.Undo();
      }
    });
    // The automation target keeps a pointer to this hook, so it is declared before the driver and
    // outlives it.
    EditorAutomation hook(levelEditor, host->Services().Resolve<IGameStateMachine>());
    std::unique_ptr<AutomationDriver> automation;
    if (script) {
      AutomationTarget target = AutomationTarget::ForGame(host->Services());
      target.editor = &hook;
      automation = std::make_unique<AutomationDriver>(target, script->steps, std::cout);
    }
    const std::string name = std::filesystem::path(host->Editor().File()).filename().string();
    const int exitCode = options.headless
                             ? RunHeadless(*host, options)
                             : RunWindow(*host, options, automation != nullptr, "Offboard editor: " + name);
    // Tested before the script's result, so that the session's own reason is printed and not just
    // that the script was cut off.
    if (SessionOver(*host)) {
      std::cerr << "offboard-sim edit: " << host->Session().Failure() << "\n";
      return 1;
    }
    if (!automation) return exitCode;
    // A quit or a frame limit can end the loop in mid-script; the driver is given that reason
    // before its result is read.
    if (!automation->Finished()) automation->Stop("the session ended before the script did");
    if (!automation->Passed()) {
      std::cerr << "offboard-sim edit: " << automation->Failure() << "\n";
      return 1;
    }
    // Even with a passed script this can be 1, for example when the screenshot was not written.
    return exitCode;
  });
}

}  // namespace Commands
