// The confirmation, settings and hint dialogs on the real templates, driven
// through their controls as a player taps them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "audio/ISettingsManager.h"
#include "engine/device/IPreferences.h"
#include "engine/log/Log.h"
#include "engine/render/Text.h"
#include "flow/states/MapSelectionState.h"
#include "signals/Signals.h"
#include "ui/LanguageSetting.h"
#include "ui/popups/ConfirmationPopUIPresenter.h"
#include "ui/popups/HintPopUpUIPresenter.h"
#include "ui/popups/SettingsPopUIPresenter.h"
#include "ui/shop/ShopPopUIPresenter.h"

namespace {

using Strings = std::vector<std::string>;

// Adds path lookup of a dialog's controls to the fixture, so that the tests can tap them by name.
class DialogsTest : public uitest::DialogFixture {
 protected:
  // The path runs from the dialog's root, as in "Panel/Confirm". EXPECT is used because ASSERT
  // needs a function that returns void.
  engine::SceneObject& Control(PopUpPresenter& dialog, const std::string& path) {
    engine::SceneObject* control = dialog.Object().FindChild(path);
    EXPECT_NE(control, nullptr) << path;
    return *control;
  }
};

// -- Confirmation ----------------------------------------------------------------------

struct Answer {
  const char* name;
  const char* button;
  // False passes a null operation for cancel, which must close the dialog without calling
  // anything.
  bool withCancelAction;
  // How often each action must have run after the tap, and still after a second one.
  int confirmed;
  int cancelled;
};

TEST_F(DialogsTest, ConfirmationRunsTheChosenActionThenCloses) {
  const Answer answers[] = {
      {"confirm", "Panel/Confirm", true, 1, 0},
      {"cancel", "Panel/Cancel", true, 0, 1},
      {"cancel without a cancel action", "Panel/Cancel", false, 0, 0},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.name);
    // Fresh counters for each row, so the expected counts are not running totals.
    int confirmed = 0, cancelled = 0;
    UISignals::Operation cancel = nullptr;
    if (answer.withCancelAction) cancel = [&] { ++cancelled; };
    Bus().Fire(UISignals::ShowConfirmationPopUp([&] { ++confirmed; }, "tutorial_popup", cancel));
    auto* dialog = Front<ConfirmationPopUIPresenter>();
    ASSERT_NE(dialog, nullptr);
    // The signal carried the term "tutorial_popup"; the dialog must show its English text.
    EXPECT_EQ(dialog->MessageText()->GetText(), "Would you like to play the tutorial?");
    // Drops the opening sound, so that the comparison below covers the tap alone.
    events.clear();
    Tap(Control(*dialog, answer.button));
    EXPECT_EQ(confirmed, answer.confirmed);
    EXPECT_EQ(cancelled, answer.cancelled);
    EXPECT_EQ(events, (Strings{"BUTTON_CLICK", "PopUpClosed", "CLOSE_POPUP"}));
    // The manager stops counting a dialog as soon as it closes, although its object lives on for
    // the fade.
    EXPECT_EQ(Manager().PopUpCount(), 0);
    // A second tap while it fades does nothing.
    Tap(Control(*dialog, answer.button));
    EXPECT_EQ(confirmed + cancelled, answer.confirmed + answer.cancelled);
    // Nine frames, after which the faded dialog must be gone from the scene.
    Seconds(0.3);
    EXPECT_EQ(CountOf<ConfirmationPopUIPresenter>(), 0);
  }
}

// -- Settings ----------------------------------------------------------------------------

TEST_F(DialogsTest, SettingsSlidersStartAtTheStoredVolumesAndStoreWhatThePlayerSets) {
  auto& settings = Resolve<ISettingsManager>();
  // Set before the dialog opens, and to two different values, so that swapped sliders would be
  // noticed.
  settings.SetMusicVolume(0.3f);
  settings.SetSFXVolume(0.9f);
  Bus().Fire(UISignals::ShowSettingsPopUp(false, false));
  auto* dialog = Front<SettingsPopUIPresenter>();
  EXPECT_FLOAT_EQ(dialog->MusicSlider()->Value(), 0.3f);
  EXPECT_FLOAT_EQ(dialog->SfxSlider()->Value(), 0.9f);
  Seconds(1.6);  // slid in

  // The position along the slider is the expected volume: the left end gives 0, the middle about
  // 0.5.
  TapAlong(dialog->MusicSlider()->Object(), 0.0f);
  TapAlong(dialog->SfxSlider()->Object(), 0.5f);
  // The preference check below passes 0.75 as its fallback, so a volume that was never stored
  // cannot pass for 0.
  EXPECT_FLOAT_EQ(settings.GetMusicVolume(), 0.0f);
  EXPECT_NEAR(settings.GetSFXVolume(), 0.5f, 0.01f);
  // Stored on the device, where the next run reads them.
  EXPECT_FLOAT_EQ(Resolve<engine::IPreferences>().GetFloat("MusicVolume", 0.75f), 0.0f);
}

// The first signal argument selects the in-game controls, the second asks for the pause. Without
// the pause neither timer signal may appear.
TEST_F(DialogsTest, SettingsWithPauseStopTheTimerAndTheirCloseStartsItAfterTheFade) {
  for (const bool pause : {true, false}) {
    SCOPED_TRACE(pause ? "pause" : "no pause");
    events.clear();
    Bus().Fire(UISignals::ShowSettingsPopUp(true, pause));
    auto* dialog = Front<SettingsPopUIPresenter>();
    Seconds(1.6);
    Tap(Control(*dialog, "Panel/Close"));
    EXPECT_EQ(Manager().PopUpCount(), 0);
    // Six frames, making seven with the one Tap runs: the fade must still be going on, so the
    // timer may not have restarted.
    Seconds(0.2);
    EXPECT_TRUE(std::find(events.begin(), events.end(), "StartSimulationTimer") == events.end()) << "before the fade";
    Seconds(0.2);
    // Thirteen frames after the tap the fade is over. The stop comes right after the opening sound
    // and the restart is the very last entry.
    if (pause) {
      EXPECT_EQ(events, (Strings{"OPEN_POPUP", "StopSimulationTimer", "BUTTON_CLICK", "PopUpClosed", "CLOSE_POPUP",
                                 "StartSimulationTimer"}));
    } else {
      EXPECT_EQ(events, (Strings{"OPEN_POPUP", "BUTTON_CLICK", "PopUpClosed", "CLOSE_POPUP"}));
    }
    EXPECT_EQ(CountOf<SettingsPopUIPresenter>(), 0);
  }
}

// The two groups exclude each other: whichever the flag selects must be active in the hierarchy,
// the other not.
TEST_F(DialogsTest, SettingsShowTheInGameOrTheOffGameControls) {
  for (const bool inGame : {true, false}) {
    Bus().Fire(UISignals::ShowSettingsPopUp(inGame, false));
    auto* dialog = Front<SettingsPopUIPresenter>();
    EXPECT_EQ(dialog->InGameGUI()->ActiveInHierarchy(), inGame);
    EXPECT_EQ(dialog->OffGameGUI()->ActiveInHierarchy(), !inGame);
    // Closed directly, since no tap is made here and the entry need not have finished.
    dialog->Close();
    Seconds(0.3);
  }
}

TEST_F(DialogsTest, SettingsButtonsAskForTheirPopUps) {
  struct Case {
    const char* button;
    // The whole log expected from the tap: the click, the request signal, then the sound of the
    // dialog it opens.
    Strings fired;
    // Tells by its presenter type whether the right dialog is in front.
    std::function<bool(engine::SceneObject&)> isOpened;
  };
  const Case cases[] = {
      {"Panel/Shop",
       {"BUTTON_CLICK", "ShowShopPopUp 0", "OPEN_POPUP"},
       [](engine::SceneObject& front) { return front.GetComponent<ShopPopUIPresenter>() != nullptr; }},
      {"Panel/Help",
       {"BUTTON_CLICK", "ShowHintPopUp", "OPEN_POPUP"},
       [](engine::SceneObject& front) { return front.GetComponent<HintPopUpUIPresenter>() != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Bus().Fire(UISignals::ShowSettingsPopUp(false, false));
    auto* dialog = Front<SettingsPopUIPresenter>();
    // Lets the settings slide in before the button's position is used for the tap.
    Seconds(1.6);
    events.clear();
    Tap(Control(*dialog, c.button));
    EXPECT_EQ(events, c.fired);
    // Opened over the settings, which stay open under it.
    auto* front = Front<PopUpPresenter>();
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(c.isOpened(front->Object()));
    EXPECT_EQ(Manager().PopUpCount(), 2);
    front->Close();
    dialog->Close();
    // 15 frames clear both dialogs away before the next case opens its own settings.
    Seconds(0.5);
  }
}

TEST_F(DialogsTest, TheLanguageButtonSwitchesEveryTextOnScreenAndIsKept) {
  Bus().Fire(UISignals::ShowSettingsPopUp(false, false));
  Seconds(1.6);
  auto& dialog = *Front<SettingsPopUIPresenter>();
  // Reads the text anew at each call, so the same lambda serves before and after the switch.
  auto label = [&](const std::string& path) { return Control(dialog, path).GetComponent<engine::Text>()->GetText(); };
  // The later checks make sense only from English, so the test stops here otherwise.
  ASSERT_EQ(label("Panel/Language/Label"), "English");
  Tap(Control(dialog, "Panel/Language"));
  Frames(1);
  EXPECT_EQ(label("Panel/Language/Label"), "Deutsch");
  EXPECT_EQ(label("Panel/Frame/Ribbon/Title"), "Einstellungen");
  EXPECT_EQ(label("Panel/Music/Label"), "Musik");
  EXPECT_EQ(Resolve<engine::IPreferences>().GetString(LanguageSetting::PreferenceKey, ""), "de");
  // With two languages a second tap comes back to English.
  Tap(Control(dialog, "Panel/Language"));
  Frames(1);
  EXPECT_EQ(label("Panel/Frame/Ribbon/Title"), "Settings");
}

TEST_F(DialogsTest, LikeOpensTheStudiosSocialPage) {
  // Must exist before the tap, because the entry it captures is the test's evidence that the page
  // was requested.
  engine::CapturingLogSink log;
  Bus().Fire(UISignals::ShowSettingsPopUp(false, false));
  Seconds(1.6);
  Tap(Control(*Front<SettingsPopUIPresenter>(), "Panel/OffGame/Like"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "Open address https://social.offboard.example/"));
}

TEST_F(DialogsTest, AbortingTheLevelAsksThenClosesTheSettingsAndGoesToTheMapSelection) {
  engine::CapturingLogSink quiet;  // no state is registered here: the move itself is refused later
  std::vector<std::type_index> targets;
  // The fixture's log records just the name "GotoState"; this extra subscription keeps the target
  // as well.
  Bus().Subscribe<GameFlowSignals::GotoState>(this, 20, [&](const auto& s) { targets.push_back(s.TargetState); });
  Bus().Fire(UISignals::ShowSettingsPopUp(true, true));
  auto* settings = Front<SettingsPopUIPresenter>();
  Seconds(1.6);
  // Drops the entries of the opening, among them the timer stop caused by the pause.
  events.clear();
  Tap(Control(*settings, "Panel/InGame/Abort"));
  EXPECT_EQ(events, (Strings{"BUTTON_CLICK", "ShowAbortConfirmationPopUp", "OPEN_POPUP"}));
  auto* question = Front<ConfirmationPopUIPresenter>();
  ASSERT_NE(question, nullptr);
  // The term is the lookup key and must match the signal's spelling exactly; the text is what the
  // player reads.
  EXPECT_EQ(question->MessageText()->Term(), "Are your sure?");
  EXPECT_EQ(question->MessageText()->GetText(), "Are you sure?");
  EXPECT_EQ(Manager().PopUpCount(), 2);

  events.clear();
  Tap(Control(*question, "Panel/Confirm"));
  // Stops the test before targets[0] is read if no signal came, and also fails on a second one.
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0], std::type_index(typeid(MapSelectionState)));
  // With the tap's own frame this makes 16, past the 13 after which the pause test finds the timer
  // restarted, so a restart would show in the log.
  Seconds(0.5);
  // Both closed: the settings first. The level is left, so the timer their
  // pause stopped is not started again after their fade.
  EXPECT_EQ(events, (Strings{"BUTTON_CLICK", "GotoState", "BUTTON_CLICK", "PopUpClosed", "CLOSE_POPUP", "PopUpClosed",
                             "CLOSE_POPUP"}));
  EXPECT_EQ(CountOf<SettingsPopUIPresenter>(), 0);
  EXPECT_EQ(CountOf<ConfirmationPopUIPresenter>(), 0);
  EXPECT_EQ(Manager().PopUpCount(), 0);
}

// Cancel here takes away the question alone: of the two open dialogs the settings must remain,
// both in the scene and in the manager's count.
TEST_F(DialogsTest, TheAbortQuestionWithoutCancelActionLeavesTheSettingsOpen) {
  Bus().Fire(UISignals::ShowSettingsPopUp(true, false));
  Seconds(1.6);
  Tap(Control(*Front<SettingsPopUIPresenter>(), "Panel/InGame/Abort"));
  Tap(Control(*Front<ConfirmationPopUIPresenter>(), "Panel/Cancel"));
  Seconds(0.3);
  EXPECT_EQ(CountOf<ConfirmationPopUIPresenter>(), 0);
  EXPECT_EQ(CountOf<SettingsPopUIPresenter>(), 1);
  EXPECT_EQ(Manager().PopUpCount(), 1);
}

// -- Hint --------------------------------------------------------------------------------

TEST_F(DialogsTest, HintTurnsBetweenItsTwoPages) {
  Bus().Fire(UISignals::ShowHintPopUp{});
  auto* hint = Front<HintPopUpUIPresenter>();
  // ActiveSelf looks at the object's own flag, not at that of its parents.
  auto shown = [&](const char* path) { return Control(*hint, path).ActiveSelf(); };
  // Pages count from 1, and on the first there is no way back.
  EXPECT_EQ(hint->Page(), 1);
  EXPECT_TRUE(shown("Panel/Next"));
  EXPECT_FALSE(shown("Panel/Prev"));
  Tap(Control(*hint, "Panel/Next"));
  EXPECT_EQ(hint->Page(), 2);
  // Turning must switch the page content and both arrows together.
  EXPECT_FALSE(shown("Panel/Page1"));
  EXPECT_FALSE(shown("Panel/Next"));
  EXPECT_TRUE(shown("Panel/Prev"));
  Tap(Control(*hint, "Panel/Prev"));
  EXPECT_EQ(hint->Page(), 1);
  EXPECT_TRUE(shown("Panel/Page1"));
  EXPECT_FALSE(shown("Panel/Page2"));
  // Done sits on the second page, so the hint is turned there before it is tapped.
  Tap(Control(*hint, "Panel/Next"));
  Tap(Control(*hint, "Panel/Page2/Done"));
  EXPECT_EQ(Manager().PopUpCount(), 0);
}

}  // namespace
