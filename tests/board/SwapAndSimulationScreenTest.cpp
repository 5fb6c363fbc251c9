// The swap and simulation screens from their templates, over the real board:
// the counters they show and follow, the undo button, the pause toggle and
// the clock, the shutters, and the signals their buttons fire.
#include <algorithm>

#include "PhaseScreenFixture.h"
#include "board/screens/DisabledButtonMaterial.h"
#include "board/screens/SimulationModeUIPresenter.h"
#include "board/screens/SimulationTickCounterPresenter.h"
#include "board/screens/SwapModeUIPresenter.h"
#include "engine/render/Text.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "simulation/clock/TimeProvider.h"
#include "simulation/grid/IGridEntity.h"

namespace {

using screentest::PassengerAt;
using SFX = UISignals::AudioSfxSignal::SFX;

// Each entry gives a grid cell and whether the passenger is a key character. The two marked true,
// at (2, 5) and (4, 5), are why the key counters below read "0 / 2".
const std::vector<PassengerAt> Passengers = {{0, 2, false}, {1, 2, false}, {2, 5, true}, {4, 5, true}, {5, 3, false}};

class PhaseScreens : public screentest::PhaseScreenFixture {
 protected:
  std::string TextAt(engine::SceneObject& screen, const std::string& path) {
    engine::SceneObject* object = screen.FindChild(path);
    EXPECT_NE(object, nullptr) << path;
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  // Returns a reference, so there is no null to hand back when the lookup fails. It throws
  // instead, which ends the test at this point, with the path in the message.
  template <class T>
  T& At(engine::SceneObject& screen, const std::string& path) {
    engine::SceneObject* object = screen.FindChild(path);
    EXPECT_NE(object, nullptr) << path;
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) throw std::runtime_error("no component at " + path);
    return *component;
  }
  // Scans the map's current entities and yields nullptr for an empty cell. Callers pass the result
  // straight into a signal, so they have to name a cell from Passengers.
  IGridEntity* EntityAt(int x, int y) {
    for (IGridEntity* entity : Map().GetCurrentGridEntities()) {
      if (entity->GridPosition() == CellPosition{x, y}) return entity;
    }
    return nullptr;
  }
  // Taking a type_index rather than a template argument lets a test keep the signal types in a
  // list and loop over them.
  size_t Handlers(std::type_index type) { return Services().Resolve<engine::SignalBus>().HandlerCount(type); }
  // A finger taps the middle of the control, as a player's would: the press
  // goes to whatever is drawn in front there.
  void Tap(engine::SceneObject& screen, const std::string& path) {
    engine::SceneObject* control = screen.FindChild(path);
    // A fatal assertion in a helper leaves only Tap, not the test that called it; the test goes on
    // without the press having been sent.
    ASSERT_NE(control, nullptr) << path;
    engine::Vector2 corners[4];
    control->Rect()->WorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre of the rectangle.
    const engine::Vector2 middle = (corners[0] + corners[2]) * 0.5f;
    // Press and release are each followed by a frame of their own, so the control sees them as two
    // steps and the release has had its frame before Tap returns.
    Engine().PushInput(engine::InputEvent::Down(0, middle));
    Frames(1);
    Engine().PushInput(engine::InputEvent::Up(0, middle));
    Frames(1);
  }
  // Ordered names of the signals fired from now on, for the types logged.
  template <class S>
  void Log(std::vector<std::string>& fired, std::string name) {
    // All logged types append to the same vector, which is what preserves the order between
    // signals of different types. The vector's address serves as the subscriber, and since that is
    // the same for each call, the tag has to differ.
    Bus().Subscribe<S>(&fired, nextTag_++, [&fired, name](const S&) { fired.push_back(name); });
  }
  // Goes up with every Log call and is not reset, so no two subscriptions of one test share a tag.
  int nextTag_ = 1;
};

TEST_F(PhaseScreens, TheSwapScreenCountsSwapsAndTakesBackOneByItsUndoButton) {
  // Five swaps, one undo and 17 turns; the counters checked below start from these numbers.
  Select(screentest::Cabin(5, 1, Passengers, 17));
  BuildBoard();
  engine::SceneObject& screen = MakeScreen(screentest::SwapScreen);
  StartDragDrop();
  auto& undo = At<engine::Button>(screen, "BottomBar/Controls/Undo");
  auto& undoLook = At<DisabledButtonMaterial>(screen, "BottomBar/Controls/Undo");

  EXPECT_EQ(TextAt(screen, "TopBar/Turns/Value"), "17");
  // The slider shows the share of turns left: 17 of 17 is 1.0.
  EXPECT_FLOAT_EQ(At<engine::Slider>(screen, "TopBar/Turns/Progress").Value(), 1.0f);
  EXPECT_EQ(TextAt(screen, "TopBar/Swaps/Value"), "5");
  EXPECT_EQ(TextAt(screen, "TopBar/Keys/Value"), "0 / 2");
  EXPECT_EQ(TextAt(screen, "BottomBar/Controls/UndoBadge/Count"), "1");
  EXPECT_FALSE(undo.IsUsable()) << "nothing to take back yet";
  EXPECT_TRUE(undoLook.ShowsDisabledLook());

  // Both cells hold a passenger, so this is an exchange. It costs one swap, leaving 5 - 1 = 4.
  Drag({0, 2}, {1, 2});
  EXPECT_EQ(Map().UsedSwaps(), 1);
  EXPECT_EQ(TextAt(screen, "TopBar/Swaps/Value"), "4");
  EXPECT_TRUE(undo.IsUsable());
  EXPECT_FALSE(undoLook.ShowsDisabledLook());

  Tap(screen, "BottomBar/Controls/Undo");
  // The undo refunds the swap, so the counter returns to 5, but it spends the only undo. The
  // button is therefore disabled for another reason than at the start: then the badge read 1 with
  // no move to take back, now it reads 0.
  EXPECT_EQ(Map().UsedSwaps(), 0);
  EXPECT_EQ(TextAt(screen, "TopBar/Swaps/Value"), "5");
  EXPECT_EQ(TextAt(screen, "BottomBar/Controls/UndoBadge/Count"), "0");
  EXPECT_FALSE(undo.IsUsable()) << "one undo per swap phase";
  EXPECT_TRUE(undoLook.ShowsDisabledLook());
  // The turns are not spent while swapping.
  EXPECT_EQ(TextAt(screen, "TopBar/Turns/Value"), "17");
}

// Deboarding is signalled by hand, without a running simulation, so the counter's reaction is
// tested alone. Both screens must react alike, and each gets a fresh selection so that its count
// starts at 0.
TEST_F(PhaseScreens, OnlyADeboardedKeyCharacterMovesTheCounter) {
  struct Case {
    const char* screen;
    const char* counter;
  };
  for (const Case& c :
       {Case{screentest::SwapScreen, "TopBar/Keys/Value"}, Case{screentest::SimulationScreen, "TopBar/Keys/Value"}}) {
    SCOPED_TRACE(c.screen);
    Select(screentest::Cabin(5, 1, Passengers));
    engine::SceneObject& screen = MakeScreen(c.screen);
    EXPECT_EQ(TextAt(screen, c.counter), "0 / 2");
    Bus().Fire(CoreGameSignals::EntityDeboarded(EntityAt(0, 2)));
    EXPECT_EQ(TextAt(screen, c.counter), "0 / 2") << "a passenger who is no key character";
    Bus().Fire(CoreGameSignals::EntityDeboarded(EntityAt(2, 5)));
    EXPECT_EQ(TextAt(screen, c.counter), "1 / 2");
    // The old screen is destroyed and given a frame before the next one is made, so that the
    // signals of the next round meet one screen only.
    screen.Destroy();
    Frames(1);
  }
}

// Two kinds of recording work side by side: Record keeps the signals with their fields, for
// checking the sound and the settings flags, while Log keeps only names, for checking the order.
TEST_F(PhaseScreens, ButtonsFireTheirSignalsInOrder) {
  Select(screentest::Cabin(5, 1, Passengers));
  std::vector<std::string> fired;
  auto& sounds = Record<UISignals::AudioSfxSignal>();
  auto& settings = Record<UISignals::ShowSettingsPopUp>();
  Log<UISignals::AudioSfxSignal>(fired, "click");
  Log<GameFlowSignals::StartSimulationMode>(fired, "StartSimulationMode");
  Log<UISignals::ShowHintPopUp>(fired, "ShowHintPopUp");
  Log<UISignals::ShowSettingsPopUp>(fired, "ShowSettingsPopUp");
  Log<CoreGameSignals::SimulationTick>(fired, "SimulationTick");

  engine::SceneObject& swap = MakeScreen(screentest::SwapScreen);
  struct Case {
    const char* button;
    std::vector<std::string> signals;
  };
  // Start and Help must fire the click sound before their own signal. Settings is expected to fire
  // its signal alone, so a click added there would fail the comparison.
  for (const Case& c : {Case{"BottomBar/Controls/Start", {"click", "StartSimulationMode"}},
                        Case{"BottomBar/Controls/Help", {"click", "ShowHintPopUp"}},
                        Case{"BottomBar/Controls/Settings", {"ShowSettingsPopUp"}}}) {
    SCOPED_TRACE(c.button);
    fired.clear();
    Tap(swap, c.button);
    EXPECT_EQ(fired, c.signals);
  }
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back().sfx, SFX::BUTTON_CLICK);
  // The recording began before any tap, so exactly one entry also shows that Start and Help opened
  // no settings.
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_TRUE(settings[0].inGame);
  EXPECT_FALSE(settings[0].pause);
  fired.clear();
  // Called on the presenter directly rather than through a tap, as the signal is what matters
  // here.
  swap.GetComponent<SwapModeUIPresenter>()->SendDebugSimulationTick();
  EXPECT_EQ(fired, std::vector<std::string>{"SimulationTick"});

  swap.Destroy();
  engine::SceneObject& simulation = MakeScreen(screentest::SimulationScreen);
  Frames(30);  // the shutters open
  Tap(simulation, "BottomBar/Controls/Settings");
  ASSERT_EQ(settings.size(), 2u);
  EXPECT_TRUE(settings[1].inGame);
  EXPECT_TRUE(settings[1].pause) << "the simulation pauses under its settings";
}

// The toggle is on while the clock is paused and off while it runs. It works in both directions: a
// tap changes the clock, and a change of the clock from elsewhere moves the toggle, which must not
// send a signal in return.
TEST_F(PhaseScreens, ThePauseToggleStopsTheClockAndFollowsItWithoutSignallingAgain) {
  Select(screentest::Cabin(5, 1, Passengers));
  BuildBoard();
  engine::SceneObject& screen = MakeScreen(screentest::SimulationScreen);
  BeginSimulation();
  Frames(30);  // the shutters open
  auto& clock = Services().Resolve<TimeProvider>();
  auto& toggle = At<engine::Toggle>(screen, "BottomBar/Controls/PlayPause");
  auto& stops = Record<CoreGameSignals::StopSimulationTimer>();
  auto& starts = Record<CoreGameSignals::StartSimulationTimer>();
  ASSERT_FALSE(toggle.IsOn()) << "the start of the clock shows as playing";
  ASSERT_TRUE(clock.SimulationRunning());

  // The player pauses: one stop, the clock halts.
  Tap(screen, "BottomBar/Controls/PlayPause");
  EXPECT_EQ(stops.size(), 1u);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_FALSE(clock.SimulationRunning());
  Tap(screen, "BottomBar/Controls/PlayPause");
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_TRUE(clock.SimulationRunning());

  // A pop-up stops the clock: the toggle shows it and fires nothing itself.
  Bus().Fire(CoreGameSignals::StopSimulationTimer{});
  // One stop came from the first tap and one from the line above. A toggle that answered the
  // outside stop with its own signal would make it three.
  EXPECT_EQ(stops.size(), 2u);
  EXPECT_TRUE(toggle.IsOn());
  // The flag has to read false again once the outside change has been followed.
  EXPECT_FALSE(screen.GetComponent<SimulationModeUIPresenter>()->toggleHack);
  Bus().Fire(CoreGameSignals::StartSimulationTimer{});
  EXPECT_EQ(starts.size(), 2u);
  EXPECT_FALSE(toggle.IsOn());
}

TEST_F(PhaseScreens, TheSimulationScreenFollowsTheTurnsAndCountsTheTicks) {
  // Three swaps and ten turns, so the door closed below leaves 3 - 1 = 2 swaps.
  Select(screentest::Cabin(3, 1, Passengers, 10));
  BuildBoard();
  engine::SceneObject& screen = MakeScreen(screentest::SimulationScreen);
  BeginSimulation();
  Frames(30);  // the shutters open
  // Closing a door costs a swap, in this phase too; the screen shows what is left.
  Tap(screen, "DoorUp");
  EXPECT_EQ(Map().UsedSwaps(), 1);
  EXPECT_EQ(TextAt(screen, "TopBar/Swaps/Value"), "2");
  auto& ticks = Record<CoreGameSignals::SimulationTick>();
  // The limit of 300 frames turns a clock that never ticks into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 300 && ticks.size() < 4; ++i) Frames(1);
  ASSERT_EQ(ticks.size(), 4u);
  // Every tick counted a turn (the rear door stayed open); the slider's
  // maximum is the ten turns the screen was made with.
  const int ticked = At<SimulationTickCounterPresenter>(screen, "BottomBar/Controls/TickCounter").CurrentTickNumber();
  // Recording started only after the door was tapped, so the screen may have counted ticks that
  // the list lacks; hence at least four, not exactly four. The checks below work from the screen's
  // own count: with 4 ticks, 6 turns remain and the slider stands at 0.6.
  EXPECT_GE(ticked, 4);
  EXPECT_EQ(Map().RemainingTurns(), 10 - ticked);
  EXPECT_EQ(TextAt(screen, "TopBar/Turns/Value"), std::to_string(10 - ticked));
  EXPECT_FLOAT_EQ(At<engine::Slider>(screen, "TopBar/Turns/Progress").Value(), (10 - ticked) / 10.0f);
  EXPECT_EQ(TextAt(screen, "BottomBar/Controls/TickCounter/Label"), std::to_string(ticked));
}

TEST_F(PhaseScreens, TheShuttersOpenInTheFirstFrameAndCloseBeforeTheEvaluation) {
  Select(screentest::Cabin(3, 1, Passengers));
  // Instantiated straight from the assets, so the shutters can be read before any frame has run.
  engine::SceneObject* screen = Assets().GetAssetInstance(screentest::SimulationScreen);
  engine::SceneObject& top = *screen->FindChild("ShutterTop");
  engine::SceneObject& bottom = *screen->FindChild("ShutterBottom");
  // The vertical scale is the measure of a shutter: 1 is fully closed, 0 fully open.
  const auto height = [](engine::SceneObject& bar) { return bar.LocalScale().y; };
  EXPECT_FLOAT_EQ(height(top), 1.0f) << "closed until the screen's first frame";
  // Waits in this test are measured on the loop's clock from a noted start, so they follow the
  // presenter's constants rather than a fixed number of frames.
  const double opened = Loop().Time();
  Frames(1);
  while (Loop().Time() - opened < SimulationModeUIPresenter::ShutterSeconds + 0.1) Frames(1);
  EXPECT_FLOAT_EQ(height(top), 0.0f);
  EXPECT_FLOAT_EQ(height(bottom), 0.0f);
  EXPECT_FALSE(top.ActiveSelf()) << "an open shutter takes no presses";

  // CloseShutter is subscribed from the first frame on; the bars wait 1.25 s.
  Bus().Fire(CoreGameSignals::CloseShutter{});
  const double closing = Loop().Time();
  while (Loop().Time() - closing < SimulationModeUIPresenter::CloseShutterDelay - 0.05) Frames(1);
  // Just before the delay ends the bar is still at height 0 but already active again: it is
  // switched on ahead of its movement.
  EXPECT_FLOAT_EQ(height(top), 0.0f);
  EXPECT_TRUE(top.ActiveSelf());
  while (Loop().Time() - closing < SimulationModeUIPresenter::CloseShutterDelay + 0.3) Frames(1);
  EXPECT_GT(height(bottom), 0.5f) << "exponential ease-out: most of the way soon";
  EXPECT_LT(height(bottom), 1.0f);
  while (Loop().Time() - closing < SimulationModeUIPresenter::CloseShutterDelay + 0.8) Frames(1);
  EXPECT_FLOAT_EQ(height(top), 1.0f);
  EXPECT_FLOAT_EQ(height(bottom), 1.0f);
}

TEST_F(PhaseScreens, ADestroyedScreenLeavesNoHandlerBehind) {
  Select(screentest::Cabin(3, 1, Passengers));
  const std::vector<std::type_index> types = {
      typeid(CoreGameSignals::UsedSwapChanged),     typeid(CoreGameSignals::EntityDeboarded),
      typeid(CoreGameSignals::SimulationTick),      typeid(CoreGameSignals::StartSimulationTimer),
      typeid(CoreGameSignals::StopSimulationTimer), typeid(CoreGameSignals::CloseShutter),
      typeid(CoreGameSignals::ShowEvaluation)};
  // The counts are taken before any screen exists and serve as the baseline, since other
  // subscribers may already listen to these signals; the test asks for no extra handlers, not for
  // none.
  std::vector<size_t> before;
  for (auto type : types) before.push_back(Handlers(type));
  for (const char* key : {screentest::SwapScreen, screentest::SimulationScreen, screentest::EvaluationScreen}) {
    SCOPED_TRACE(key);
    engine::SceneObject& screen = MakeScreen(key);
    screen.Destroy();
    Frames(1);
    // The baseline is not renewed between screens, so a handler left by one screen would also fail
    // the rounds after it.
    for (size_t i = 0; i < types.size(); ++i) EXPECT_EQ(Handlers(types[i]), before[i]) << types[i].name();
  }
}

}  // namespace
