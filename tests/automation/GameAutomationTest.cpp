// The driver on the real game, headless: scripts run inside its frame loop
// against the boot flow, the swap screen's door buttons (a real template
// with bound controls), the signal bus and the renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "assets/IAssetProvider.h"
#include "automation/AutomationDriver.h"
#include "automation/ScriptParser.h"
#include "composition/GameHost.h"
#include "engine/Engine.h"
#include "engine/frame/HeadlessDriver.h"
#include "engine/render/Image.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Button.h"
#include "loading/LoadingOverlayProviderProvider.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "signals/values/GameStateTypes.h"
#include "support/TestGame.h"

namespace {

// The exit code starts at -1 so that a run whose driver was never asked cannot pass for a success.
struct ScriptRun {
  int exitCode = -1;
  std::vector<nlohmann::json> lines;  // one per step that ended
  std::string failure;
};

class AutomatedGame : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the host goes first and its data directory is
  // removed after it. Keep this declaration above the host.
  testsupport::TempDirectory data;
  std::unique_ptr<GameHost> host;

  void SetUp() override {
    GameOptions options;
    options.dataDirectory = data.Path();
    options.headless = true;
    options.contentDirectory = OFFBOARD_CONTENT_DIR;
    // A fixed start time keeps the game's clock independent of the day the tests run.
    options.utcStart = 1'700'000'000ll * engine::TicksPerSecond;
    host = std::make_unique<GameHost>(options);
    host->Start();
  }

  engine::Engine& Engine() { return host->Services().Resolve<engine::Engine>(); }

  // Runs the script from the next frame on until it ends, at most maxFrames.
  ScriptRun Run(const std::string& text, std::uint64_t maxFrames = 2000) {
    const ParsedScript script = ScriptParser::Parse(text);
    EXPECT_TRUE(script.Ok()) << script.error;
    std::ostringstream out;
    ScriptRun run;
    {
      // The driver lives in its own block, so it is gone before the output is read and a test can
      // call Run again on the same game with a fresh one.
      AutomationDriver driver(AutomationTarget::ForGame(host->Services()), script.steps, out);
      // The loop's quit request stays once made, so the test watches the driver itself.
      for (std::uint64_t i = 0; i < maxFrames && !driver.Finished(); ++i) host->Loop().RunFrame();
      // Stopping the driver turns a script that hangs into an ordinary failure with a reason.
      if (!driver.Finished()) driver.Stop("the test ran out of frames");
      // The driver asks the loop to quit one frame after its script ends, and this is that frame.
      // Frame counts taken around Run have to include it.
      host->Loop().RunFrame();
      run.exitCode = driver.ExitCode();
      run.failure = driver.Failure();
    }
    std::istringstream lines(out.str());
    // Each output line has to be valid JSON, since parse throws otherwise.
    for (std::string line; std::getline(lines, line);) run.lines.push_back(nlohmann::json::parse(line));
    return run;
  }

  // The boot lands in the hub; a screen the test shows comes over it once
  // the loading cover has faded.
  void SettleInHub() {
    auto& states = host->Services().Resolve<IGameStateMachine>();
    const auto& types = host->Services().Resolve<GameStateTypes>();
    // The concrete provider is needed for IsShowing. Casting a reference throws if a different
    // provider is bound, so a changed binding is noticed here.
    auto& overlay = dynamic_cast<GenericSystems::LoadingOverlay::LoadingOverlayProviderProvider&>(
        host->Services().Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>());
    // Both conditions have to hold: the hub can already be active while the loading cover is still
    // over it. The wait gives up after 300 frames.
    for (int i = 0; i < 300 && !(states.IsActive(types.hubState) && !overlay.IsShowing()); ++i) host->Loop().RunFrame();
    ASSERT_TRUE(states.IsActive(types.hubState));
  }

  // The swap screen over Level 7 (an exit at either end), whose door
  // buttons are bound to DoorControlButton.Press: both show.
  engine::SceneObject& ShowDoorButtons() {
    SettleInHub();
    std::ifstream level(std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/Level_7.txt");
    std::stringstream text;
    text << level.rdbuf();
    host->Services().Resolve<ISignalBus>().Fire(MetaGameSignals::MapSelected(text.str(), 6));
    auto& assets = host->Services().Resolve<IAssetProvider>();
    // The load is a routine that advances with the frames, so the loop below has to keep running
    // frames, up to 120, until the prefab is there.
    host->Services().Resolve<engine::IRoutineRunner>().StartRoutine(assets.LoadAssets({SwapScreen}));
    for (int i = 0; i < 120 && !assets.IsLoaded(SwapScreen); ++i) host->Loop().RunFrame();
    engine::SceneObject* screen = assets.GetAssetInstance(SwapScreen);
    EXPECT_NE(screen, nullptr);
    return *screen;
  }

  static constexpr const char* SwapScreen = "UI/SwapModeUI.prefab";
};

TEST_F(AutomatedGame, WaitStateSeesTheBootAndAWrongStateFailsWithTheStateSeen) {
  // This test does not settle in the hub first, because it has to meet the game while it is still
  // booting.
  const ScriptRun boot = Run("wait-state BootState 30\nexpect-state BootState\n");
  EXPECT_EQ(boot.exitCode, 0) << boot.failure;
  ASSERT_EQ(boot.lines.size(), 2u);
  EXPECT_EQ(boot.lines[0]["line"], 1);
  EXPECT_EQ(boot.lines[0]["step"], "wait-state BootState 30");
  EXPECT_EQ(boot.lines[0]["ok"], true);
  EXPECT_LT(boot.lines[0]["frames"].get<int>(), 30);

  // The second step waits its 20 frames in vain, so the third never starts and only two records
  // exist. By then the boot has reached the hub, and the error has to name that state.
  const ScriptRun wrong = Run("frames 3\nwait-state MapSelectionState 20\nframes 1\n");
  EXPECT_EQ(wrong.exitCode, 1);
  ASSERT_EQ(wrong.lines.size(), 2u) << "the script stops at the failing step";
  EXPECT_EQ(wrong.lines[1]["ok"], false);
  EXPECT_EQ(wrong.lines[1]["frames"], 20);
  EXPECT_NE(wrong.lines[1]["error"].get<std::string>().find("the state is HubState"), std::string::npos)
      << wrong.lines[1];
  // The failure text starts with the script line and the step as written, so the position 0
  // matters here.
  EXPECT_EQ(wrong.failure.rfind("line 2: wait-state MapSelectionState 20: ", 0), 0u) << wrong.failure;
}

TEST_F(AutomatedGame, FramesAndWaitsCountTheFramesTheyTook) {
  const std::uint64_t before = host->Loop().FrameCount();
  // The middle step takes no frame at all: it ends in the same frame in which it began. The steps
  // together take 7 + 0 + 5 = 12 frames.
  const ScriptRun run = Run("frames 7\nframes 0\nframes 5\n");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_EQ(run.lines[0]["frames"], 7);
  EXPECT_EQ(run.lines[1]["frames"], 0);
  EXPECT_EQ(run.lines[2]["frames"], 5);
  // The script starts at the end of the first frame; the fixture runs one frame after its last step.
  EXPECT_EQ(host->Loop().FrameCount() - before, 1u + 12u + 1u);
  EXPECT_TRUE(host->Loop().QuitRequested()) << "the driver asks the loop to quit a frame after the script ends";
}

// A signal fired by the game at a known frame: wait-signal sees fires from
// the start of the step before it on, never older ones.
TEST_F(AutomatedGame, WaitSignalSeesFiresSinceThePreviousStepBegan) {
  auto& bus = host->Services().Resolve<ISignalBus>();
  // Five frames on falls inside the first step's eight. The wait that follows therefore finds the
  // signal already fired and ends after 0 frames.
  const std::uint64_t fireAt = host->Loop().FrameCount() + 5;
  auto firing = host->Loop().Add(engine::FramePhase::Update, [&] {
    if (host->Loop().FrameCount() == fireAt) bus.Fire(GameFlowSignals::ReturnToMap{});
  });
  const ScriptRun during = Run("frames 8\nwait-signal GameFlowSignals.ReturnToMap 2\n");
  EXPECT_EQ(during.exitCode, 0) << during.failure;
  EXPECT_EQ(during.lines.at(1)["frames"], 0);

  // Now the signal fires during the first step, "frames 6". The step just before the wait is
  // "frames 2", so this fire is too old to count and the wait runs out after 4 frames.
  const std::uint64_t laterAt = host->Loop().FrameCount() + 3;
  // The old hook is removed before its handle is overwritten, since it could not be removed
  // afterwards.
  host->Loop().Remove(firing);
  firing = host->Loop().Add(engine::FramePhase::Update, [&] {
    if (host->Loop().FrameCount() == laterAt) bus.Fire(GameFlowSignals::ReturnToMap{});
  });
  const ScriptRun stale = Run("frames 6\nframes 2\nwait-signal GameFlowSignals.ReturnToMap 4\n");
  EXPECT_EQ(stale.exitCode, 1) << "it fired before the previous step began";
  EXPECT_NE(stale.failure.find("has not fired after 4 frames"), std::string::npos) << stale.failure;

  // No frame limit is given: an undeclared name has to fail by itself and not wait for a signal
  // that cannot come.
  const ScriptRun unknown = Run("wait-signal GameFlowSignals.NoSuchSignal\n");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.failure.find("no signal GameFlowSignals.NoSuchSignal is declared"), std::string::npos);
  // The hook refers to local variables of this test, while the host belongs to the fixture and
  // outlives them, so the hook has to go before the test returns.
  host->Loop().Remove(firing);
}

TEST_F(AutomatedGame, TheBusTellsItsObserverOfEveryFireByName) {
  auto& bus = host->Services().Resolve<engine::SignalBus>();
  std::vector<std::string> seen;
  {
    // The connection lasts until the end of this block. The fire after the block must leave no
    // entry, which shows that dropping the connection ends the observing.
    auto connection = bus.Fired().Connect([&](const std::string& name) { seen.push_back(name); });
    // One without a subscriber, one with.
    host->Services().Resolve<ISignalBus>().Fire(GameFlowSignals::ReturnToMap{});
    auto handler = host->Services().Resolve<ISignalBus>().Connect<CoreGameSignals::ToggleDoor>(
        [&](const CoreGameSignals::ToggleDoor&) { seen.push_back("handled"); });
    host->Services().Resolve<ISignalBus>().Fire(CoreGameSignals::ToggleDoor({0.0f, 0.0f}, DoorControlDoor::UP));
  }
  host->Services().Resolve<ISignalBus>().Fire(GameFlowSignals::ReturnToMap{});
  // The order matters too: the observer hears of ToggleDoor before the subscriber handles it.
  EXPECT_EQ(seen, (std::vector<std::string>{"GameFlowSignals.ReturnToMap", "CoreGameSignals.ToggleDoor", "handled"}));
}

TEST_F(AutomatedGame, PressTapsTheBoundControlAndIsRefusedBehindACoveringPanel) {
  engine::SceneObject& screen = ShowDoorButtons();
  // Clicks are counted at the buttons themselves, so the test knows which one was hit without
  // relying on the script's own report. The connections have to be kept in variables, because
  // dropping one stops its counting.
  int upClicks = 0;
  int downClicks = 0;
  auto up = screen.FindChild("DoorUp")->GetComponent<engine::Button>()->Clicked().Connect([&] { ++upClicks; });
  auto down = screen.FindChild("DoorDown")->GetComponent<engine::Button>()->Clicked().Connect([&] { ++downClicks; });

  // Front-most first: the rear door's button is drawn after the front one's.
  const ScriptRun pressed =
      Run("press DoorControlButton.Press text=Close front door\npress DoorControlButton.Press 0\n"
          "press DoorControlButton.Press 1\n");
  EXPECT_EQ(pressed.exitCode, 0) << pressed.failure;
  // The press by text and the one with index 1 reach the front door's button, and index 0 reaches
  // the rear door's. That makes two and one.
  EXPECT_EQ(upClicks, 2);
  EXPECT_EQ(downClicks, 1);
  EXPECT_EQ(pressed.lines.at(0)["frames"], 2) << "down, then up a frame later, then the frame that handles it";

  // The presses reached the game: the front door is open again, the rear one closed.
  EXPECT_EQ(Run("expect-label SwapModeUI/DoorUp Close front door\nexpect-label SwapModeUI/DoorDown Open rear door\n")
                .exitCode,
            0);

  // A panel over the rear door's button takes the press.
  auto& cover = Engine().GetScene().CreateUIObject("Cover", &screen);
  // The cover spans the full width and the lower 30 percent of the screen. That hides the rear
  // door's button but leaves the front door's, which sits near the top, within reach.
  cover.Rect()->anchorMin = {0.0f, 0.0f};
  cover.Rect()->anchorMax = {1.0f, 0.3f};
  cover.Rect()->sizeDelta = {0.0f, 0.0f};
  cover.AddComponent<engine::Image>();
  const ScriptRun covered = Run("press DoorControlButton.Press text=Open rear door\n");
  EXPECT_EQ(covered.exitCode, 1);
  EXPECT_NE(covered.failure.find("SwapModeUI/Cover is over it"), std::string::npos) << covered.failure;
  // The refused press must not have clicked the button under the panel either.
  EXPECT_EQ(downClicks, 1);
  // Without a text the first reachable one is pressed: the front door's.
  EXPECT_EQ(Run("press DoorControlButton.Press\n").exitCode, 0);
  EXPECT_EQ(upClicks, 3);
  EXPECT_EQ(downClicks, 1);

  // Faded out or not interactable, a control is not there to press.
  cover.SetActive(false);
  // With the cover hidden, the two buttons are ruled out in different ways: one is shown but not
  // interactable, the other inactive. The error therefore has to be that no usable control exists,
  // not that something covers it.
  screen.FindChild("DoorUp")->GetComponent<engine::Button>()->SetInteractable(false);
  screen.FindChild("DoorDown")->SetActive(false);
  const ScriptRun none = Run("press DoorControlButton.Press\n");
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.failure.find("no visible, usable control is bound to DoorControlButton.Press"), std::string::npos)
      << none.failure;
  EXPECT_EQ(upClicks, 3);
}

TEST_F(AutomatedGame, ExpectTextAndTapFindWhatIsShown) {
  engine::SceneObject& screen = ShowDoorButtons();
  int downClicks = 0;
  auto down = screen.FindChild("DoorDown")->GetComponent<engine::Button>()->Clicked().Connect([&] { ++downClicks; });
  // expect-text accepts part of a text, so "rear door" matches before the tap. The longer text
  // afterwards shows that the tap changed the label. tap goes by an object's path, whereas press
  // goes by the bound operation.
  const ScriptRun run = Run("expect-text rear door\ntap SwapModeUI/DoorDown\nexpect-text Open rear door\n");
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_EQ(downClicks, 1);

  screen.FindChild("DoorDown")->SetActive(false);
  const ScriptRun hidden = Run("expect-text Open rear door\n");
  EXPECT_EQ(hidden.exitCode, 1);
  EXPECT_NE(hidden.failure.find("no visible text contains 'Open rear door'; shown: "), std::string::npos)
      << hidden.failure;
  // The error lists the texts that are shown, so a failed script tells what was on screen instead.
  EXPECT_NE(hidden.failure.find("Close front door"), std::string::npos) << hidden.failure;
  EXPECT_EQ(Run("tap SwapModeUI/DoorDown\n").exitCode, 1);
}

// The checks of what is not there, of one object's text and of whether an
// object draws: a toggle switches its graphic off without hiding the object.
TEST_F(AutomatedGame, NegativeAndPathChecksSeeWhatIsDrawnWhere) {
  engine::SceneObject& screen = ShowDoorButtons();
  // The script closes the rear door, which changes its label and takes the swaps from 3 to 2. The
  // number after expect-shown is how many objects must be shown at the path, not a text. "frames
  // 3" puts a step between the press and expect-no-signal, so the press's own signal is too old to
  // count. A path that does not exist passes as hidden.
  const ScriptRun shown = Run(
      "expect-no-text Open rear door\nexpect-label SwapModeUI/DoorDown Close rear door\n"
      "expect-label SwapModeUI/TopBar/Swaps/Value 3\nexpect-shown SwapModeUI/DoorUp/Icon\n"
      "expect-shown SwapModeUI/TopBar/Turns/Value 1\nexpect-hidden SwapModeUI/NoSuchPanel\n"
      "press DoorControlButton.Press text=Close rear door\nframes 1\nwait-label SwapModeUI/DoorDown Open rear door\n"
      "expect-label SwapModeUI/TopBar/Swaps/Value 2\nframes 3\nexpect-no-signal CoreGameSignals.ToggleDoor\n");
  EXPECT_EQ(shown.exitCode, 0) << shown.failure;

  struct Case {
    std::string step;
    std::string says;
  };
  // These steps only look and change nothing, so they can share one game. They rely on the rear
  // door having been closed by the script above. The undeclared signal has to be an error, or a
  // misspelt name would pass as a signal that never fired.
  const Case failing[] = {
      {"expect-no-text rear door", "'Open rear door' is shown"},
      {"expect-label SwapModeUI/DoorDown Close rear door",
       "SwapModeUI/DoorDown shows 'Open rear door', not 'Close rear door'"},
      {"expect-label SwapModeUI/Nowhere 3", "nothing is shown at SwapModeUI/Nowhere"},
      {"expect-shown SwapModeUI/DoorUp/Icon 2", "1 is shown at SwapModeUI/DoorUp/Icon, not 2"},
      {"expect-hidden SwapModeUI/DoorDown", "1 is shown at SwapModeUI/DoorDown"},
      {"expect-no-signal GameFlowSignals.NoSuchSignal", "no signal GameFlowSignals.NoSuchSignal is declared"},
  };
  for (const Case& c : failing) {
    const ScriptRun run = Run(c.step + "\n");
    EXPECT_EQ(run.exitCode, 1) << c.step;
    EXPECT_NE(run.failure.find(c.says), std::string::npos) << c.step << ": " << run.failure;
  }
  // A fire in the step before counts; an older one does not.
  const ScriptRun fired =
      Run("press DoorControlButton.Press text=Open rear door\nexpect-no-signal CoreGameSignals.ToggleDoor\n");
  // Here the press is the step directly before the check, so its signal counts, unlike in the
  // first script.
  EXPECT_EQ(fired.exitCode, 1);
  EXPECT_NE(fired.failure.find("CoreGameSignals.ToggleDoor has fired 1 times"), std::string::npos) << fired.failure;

  // Switched off, an image does not draw although its object is there.
  screen.FindChild("DoorUp/Icon")->GetComponent<engine::Image>()->SetEnabled(false);
  // Only the icon has stopped drawing: the button that holds it still counts as shown.
  EXPECT_EQ(Run("expect-hidden SwapModeUI/DoorUp/Icon\nexpect-shown SwapModeUI/DoorUp\n").exitCode, 0);
  screen.FindChild("DoorUp")->SetActive(false);
  EXPECT_EQ(Run("expect-hidden SwapModeUI/DoorUp\n").exitCode, 0);
}

TEST_F(AutomatedGame, DumpListsTheVisibleObjectsWithRectanglesTextsAndOperations) {
  engine::SceneObject& screen = ShowDoorButtons();
  // One button is made unusable and one panel inactive before the dump, because they are treated
  // differently: the first is listed with usable false, the second is left out.
  screen.FindChild("DoorDown")->GetComponent<engine::Button>()->SetInteractable(false);
  screen.FindChild("BottomBar")->SetActive(false);
  const auto file = data.Path() / "scene.json";
  ASSERT_EQ(Run("wait-state HubState\ndump " + file.string() + "\n").exitCode, 0);
  std::ifstream in(file);
  const nlohmann::json dump = nlohmann::json::parse(in);
  // The rectangle below is in these units, as x, y, width and height, with y counted from the
  // bottom. The button is centred, so x is (540 - 220) / 2 = 160, and y is 960 - 125 - 56 = 779.
  EXPECT_EQ(dump["screen"], nlohmann::json({540.0, 960.0}));
  EXPECT_EQ(dump["state"], "HubState");
  // The map is for looking objects up by path and loses their sequence, so the drawing order is
  // checked on a separate list further down.
  std::map<std::string, nlohmann::json> byPath;
  for (const auto& object : dump["objects"]) byPath[object["path"]] = object;
  EXPECT_EQ(byPath.count("SwapModeUI/BottomBar"), 0u) << "inactive objects are not shown";
  ASSERT_EQ(byPath.count("SwapModeUI/DoorUp"), 1u) << dump.dump(1);
  const auto& doorUp = byPath["SwapModeUI/DoorUp"];
  EXPECT_EQ(doorUp["operations"], nlohmann::json({"DoorControlButton.Press"}));
  EXPECT_EQ(doorUp["usable"], true);
  EXPECT_EQ(byPath["SwapModeUI/DoorDown"]["usable"], false);
  EXPECT_EQ(byPath["SwapModeUI/DoorUp/Label"]["texts"], nlohmann::json({"Close front door"}));
  // 440 x 112 canvas units, 250 below the top edge, at half scale.
  EXPECT_EQ(doorUp["rect"], nlohmann::json({160.0, 779.0, 220.0, 56.0}));
  // Front-most first: the screen's controls, then the screen, then the hub beneath it.
  std::vector<std::string> order;
  for (const auto& object : dump["objects"]) order.push_back(object["path"]);
  // A path that is not in the dump gives the length of the list, so a missing path on the left of
  // the comparisons below fails them.
  const auto at = [&](const std::string& path) { return std::find(order.begin(), order.end(), path) - order.begin(); };
  EXPECT_LT(at("SwapModeUI/DoorUp"), at("SwapModeUI"));
  EXPECT_LT(at("SwapModeUI"), at("HubMenu"));
  EXPECT_EQ(order.back(), "HubMenu");
}

TEST_F(AutomatedGame, ScreenshotDrawsOffscreenWhenHeadless) {
  ShowDoorButtons();
  const auto file = data.Path() / "shot.png";
  const ScriptRun run = Run("resize 1280,720\nscreenshot " + file.string() + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  std::ifstream png(file, std::ios::binary);
  // The first 24 bytes of a PNG are enough: an 8-byte signature, then the length and type of the
  // header chunk, then the width at offset 16 and the height at offset 20, both with the high byte
  // first.
  std::string header(24, '\0');
  png.read(header.data(), 24);
  EXPECT_EQ(header.substr(1, 3), "PNG");
  // The casts to unsigned char matter, because a plain char of 128 or more may be negative and
  // spoil the sum. The height 720 is stored as the bytes 0, 0, 2 and 208, which give 2 * 256 +
  // 208.
  const auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
           (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
  };
  EXPECT_EQ(be32(16), 1280);
  EXPECT_EQ(be32(20), 720);
  // A headless game normally runs on the null backend. The screenshot may use another one only
  // while it draws, and the null backend has to be back in place when the script is over.
  EXPECT_EQ(dynamic_cast<engine::NullRenderBackend*>(&Engine().Backend()) != nullptr, true)
      << "the offscreen backend is detached again";
}

}  // namespace

namespace {

// The game is returned before it is started, because recording or replay has to be set up ahead of
// the first frame. The data directory is a parameter so that the two games do not share saved
// data.
std::unique_ptr<GameHost> MakeGame(const std::filesystem::path& data, engine::UtcTicks utcStart) {
  GameOptions options;
  options.dataDirectory = data;
  options.headless = true;
  options.contentDirectory = OFFBOARD_CONTENT_DIR;
  options.utcStart = utcStart;
  return std::make_unique<GameHost>(options);
}

// The clock step moves the game's clock as input: the recorded session
// replays with the same clock, frame for frame.
TEST(AutomatedClock, MovesTheGameClockAndReplaysIdenticallyFromARecording) {
  testsupport::TempDirectory dir;
  const engine::UtcTicks start = 1'700'000'000ll * engine::TicksPerSecond;
  const auto recording = dir.Path() / "clock.jsonl";
  // The clock steps are in seconds, so the script moves the time on by one hour and then by half a
  // second.
  const ParsedScript script = ScriptParser::Parse("frames 3\nclock +3600\nframes 2\nclock +0.5\n");
  ASSERT_TRUE(script.Ok()) << script.error;

  std::vector<engine::UtcTicks> recorded;
  {
    // The first game is confined to this block, so it is destroyed before its recording is read
    // back.
    auto game = MakeGame(dir.Path() / "a", start);
    auto& engine = game->Services().Resolve<engine::Engine>();
    // Recording begins before Start, and the driver is created before it too, so the session is
    // captured from its first frame.
    ASSERT_TRUE(engine.StartRecording(recording));
    std::ostringstream out;
    AutomationDriver driver(AutomationTarget::ForGame(game->Services()), script.steps, out);
    game->Start();
    // The driver's quit request normally ends this run, and MaxFrames is only the upper limit.
    engine::HeadlessDriver(game->Loop()).Run(AutomationDriver::MaxFrames);
    ASSERT_TRUE(driver.Passed()) << driver.Failure();
    recorded.push_back(engine.Clock().NowTicks());
    const auto frames = static_cast<engine::UtcTicks>(game->Loop().FrameCount());
    // A headless frame lasts a thirtieth of a second, so 30 frames add exactly one second.
    // Multiplying before dividing rounds once for the whole sum and not once per frame. The two
    // clock steps come on top.
    EXPECT_EQ(engine.Clock().NowTicks(), start + frames * engine::TicksPerSecond / 30 + 3600 * engine::TicksPerSecond +
                                             engine::TicksPerSecond / 2);
    // The vector holds the final clock at index 0 and the number of frames at index 1, and the
    // replay below uses both.
    recorded.push_back(static_cast<engine::UtcTicks>(game->Loop().FrameCount()));
  }

  engine::InputReplay replay;
  ASSERT_TRUE(replay.Load(recording));
  ASSERT_TRUE(replay.Session());
  // The start time is taken from the recording itself, and it has to be read before the replay is
  // moved into the engine.
  auto again = MakeGame(dir.Path() / "b", replay.Session()->utcStart);
  auto& engine = again->Services().Resolve<engine::Engine>();
  engine.StartReplay(std::move(replay));
  again->Start();
  // This game has no driver and no script, so nothing asks it to quit after the last step and it
  // is run for exactly the recorded number of frames. The clock moves can only come from the
  // recording.
  engine::HeadlessDriver(again->Loop()).Run(static_cast<std::uint64_t>(recorded[1]));
  // The comparison is exact to the tick, so a clock step that was lost or applied twice would show
  // here.
  EXPECT_EQ(engine.Clock().NowTicks(), recorded[0]);
}

}  // namespace
