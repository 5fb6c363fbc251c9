// The pop-up manager on the real composition with the real dialog templates:
// counting, drawing order, the opening sequence and its exceptions, closing
// and the state-change reset.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "engine/log/Log.h"
#include "services/IPlayerDataService.h"
#include "signals/Signals.h"
#include "ui/popups/ConfirmationPopUIPresenter.h"
#include "ui/popups/HintPopUpUIPresenter.h"
#include "ui/popups/LevelUpUIPresenter.h"
#include "ui/popups/NoConnectionPopUp.h"
#include "ui/popups/SettingsPopUIPresenter.h"

namespace {

using Strings = std::vector<std::string>;

// Fires requests at the pop-up manager and checks its count, the scene's root order and the log of
// signals and sounds in events. A request normally creates a dialog as the last root, plays
// OPEN_POPUP and raises the count, while PopUpClosed lowers it. Several tests hook onEvent, which
// runs in the middle of a request, to see how far the dialog was set up when its sound played. The
// requests shared by the table-driven tests are listed in one array.
class PopUpManagerTest : public uitest::DialogFixture {};

TEST_F(PopUpManagerTest, TwoRequestsOpenTwoPopUpsTheSecondOnTop) {
  Bus().Fire(UISignals::ShowHintPopUp{});
  Bus().Fire(UISignals::ShowConfirmationPopUp([] {}, "tutorial_popup", nullptr));
  EXPECT_EQ(Manager().PopUpCount(), 2);
  EXPECT_TRUE(Manager().PopUpOpen());
  ASSERT_FALSE(Scene().Roots().empty());
  // The last root is drawn on top.
  EXPECT_NE(Scene().Roots().back()->GetComponent<ConfirmationPopUIPresenter>(), nullptr);
  EXPECT_EQ(CountOf<HintPopUpUIPresenter>(), 1);
  EXPECT_EQ(events, (Strings{"ShowHintPopUp", "OPEN_POPUP", "ShowConfirmationPopUp", "OPEN_POPUP"}));

  // The hint, under the confirmation, is still counted open until it starts to close.
  Front<ConfirmationPopUIPresenter>()->Cancel();
  Frames(1);
  EXPECT_TRUE(Manager().PopUpOpen());
  Front<HintPopUpUIPresenter>()->Close();
  Frames(1);
  EXPECT_FALSE(Manager().PopUpOpen());
}

TEST_F(PopUpManagerTest, PopUpClosedFiresWhenTheCloseAnimationStarts) {
  Bus().Fire(UISignals::ShowHintPopUp{});
  auto* hint = Front<HintPopUpUIPresenter>();
  ASSERT_NE(hint, nullptr);
  // Kept so that the object can still be asked about after the close.
  engine::SceneObject& copy = hint->Object();
  hint->Close();
  Frames(1);
  EXPECT_EQ(Manager().PopUpCount(), 0);
  // The count drops with PopUpClosed at the start of the fade, not when the object is destroyed.
  EXPECT_EQ(events, (Strings{"ShowHintPopUp", "OPEN_POPUP", "BUTTON_CLICK", "PopUpClosed", "CLOSE_POPUP"}));
  // Still on screen, fading and shrinking.
  EXPECT_FALSE(copy.IsDestroyed());
  EXPECT_GT(hint->Group()->alpha, 0.5f);
  Seconds(0.3);
  EXPECT_TRUE(copy.IsDestroyed());
  EXPECT_EQ(events.size(), 5u) << "closed once";
}

TEST_F(PopUpManagerTest, ClosingCountsDownToZeroAndNeverBelow) {
  Bus().Fire(UISignals::ShowHintPopUp{});
  Bus().Fire(UISignals::ShowHintPopUp{});
  // Fired by hand with both hints still on screen, which shows that the count follows the signal
  // and not the dialogs.
  Bus().Fire(UISignals::PopUpClosed{});
  EXPECT_EQ(Manager().PopUpCount(), 1);
  EXPECT_TRUE(Manager().PopUpOpen());
  Bus().Fire(UISignals::PopUpClosed{});
  EXPECT_FALSE(Manager().PopUpOpen());
  // A pop-up made by a screen reports its closing too; the count stays at 0.
  Bus().Fire(UISignals::PopUpClosed{});
  EXPECT_EQ(Manager().PopUpCount(), 0);
  EXPECT_EQ(events, (Strings{"ShowHintPopUp", "OPEN_POPUP", "ShowHintPopUp", "OPEN_POPUP", "PopUpClosed", "CLOSE_POPUP",
                             "PopUpClosed", "CLOSE_POPUP", "PopUpClosed", "CLOSE_POPUP"}));
}

TEST_F(PopUpManagerTest, StateChangeForgetsOpenPopUps) {
  engine::CapturingLogSink quiet;  // no state is registered: the move itself fails later
  Bus().Fire(UISignals::ShowHintPopUp{});
  Bus().Fire(UISignals::ShowSettingsPopUp(false, false));
  // int is no game state, so the count must be reset by the request to move, not by a state that
  // was entered.
  Bus().Fire(GameFlowSignals::GotoState(typeid(int)));
  EXPECT_EQ(Manager().PopUpCount(), 0);
  EXPECT_FALSE(Manager().PopUpOpen());
}

// One way to open a pop-up: a label for the failure trace, the key of the template it needs, and
// the signal that asks for it.
struct Request {
  const char* name;
  const char* key;
  std::function<void(ISignalBus&)> fire;
};

// The order matters: the sound test takes entries 0 to 2 as the confirmation-style dialogs, so new
// entries belong after them.
const Request Requests[] = {
    {"confirmation", AssetCatalogue::UI::ConfirmationPopUp,
     [](ISignalBus& bus) { bus.Fire(UISignals::ShowConfirmationPopUp([] {}, "tutorial_popup", nullptr)); }},
    {"abort", AssetCatalogue::UI::AbortConfirmationPopUp,
     [](ISignalBus& bus) { bus.Fire(UISignals::ShowAbortConfirmationPopUp([] {}, "Are your sure?", nullptr)); }},
    {"tutorial", AssetCatalogue::UI::TutorialPopUp,
     [](ISignalBus& bus) { bus.Fire(UISignals::ShowTutorialPopUp([] {}, "tutorial_popup", [] {})); }},
    {"settings with pause", AssetCatalogue::UI::SettingsPopUp,
     [](ISignalBus& bus) { bus.Fire(UISignals::ShowSettingsPopUp(true, true)); }},
    {"hint", AssetCatalogue::UI::HintPopUp, [](ISignalBus& bus) { bus.Fire(UISignals::ShowHintPopUp{}); }},
    {"energy", AssetCatalogue::UI::EnergyPopUp, [](ISignalBus& bus) { bus.Fire(UISignals::ShowEnergyPopUp([] {})); }},
    {"level up", AssetCatalogue::UI::LevelUpScreen, [](ISignalBus& bus) { bus.Fire(UISignals::ShowLevelUp([] {})); }},
    {"no connection", AssetCatalogue::UI::NoConnectionPopUp,
     [](ISignalBus& bus) {
       bus.Fire(UISignals::ShowNoConnectionSignal(ConnectionErrorType::CATALOG, BackendError{}));
     }},
    {"purchase succeeded", AssetCatalogue::UI::PurchaseConfirmationPopUp,
     [](ISignalBus& bus) { bus.Fire(ShopSignals::StorePurchaseSucceeded(ShopProduct::NULL_PRODUCT())); }},
    {"purchase failed", AssetCatalogue::UI::PurchaseConfirmationPopUp,
     [](ISignalBus& bus) {
       bus.Fire(ShopSignals::StorePurchaseFailed(ShopProduct::NULL_PRODUCT(), "Shop not loaded!", std::nullopt));
     }},
};

TEST_F(PopUpManagerTest, ARequestWhoseTemplateIsNotLoadedRaisesAndChangesNothing) {
  for (const auto& request : Requests) {
    SCOPED_TRACE(request.name);
    // The two purchase outcomes share one template.
    Resolve<IAssetProvider>().ReleaseAsset(request.key);
    ASSERT_FALSE(Resolve<IAssetProvider>().IsLoaded(request.key));
    // Taken before each request, so that a dialog left half made would show as an extra root.
    const size_t roots = Scene().Roots().size();
    events.clear();
    // The exception has to come out of Fire() to reach this catch, so the bus must pass on what a
    // handler throws.
    try {
      request.fire(Bus());
      ADD_FAILURE() << "no error";
    } catch (const NotLoadedException& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Asset with id ") + request.key + " is not loaded.");
    }
    // Zero in every round, because no earlier request opened anything either.
    EXPECT_EQ(Manager().PopUpCount(), 0);
    // Neither the sound nor the pause; the log holds at most the request itself.
    EXPECT_LE(events.size(), 1u);
    // rfind with position 0 tests for a prefix: "ShowHintPopUp" passes, "OPEN_POPUP" does not.
    for (const auto& event : events) EXPECT_EQ(event.rfind("Show", 0), 0u) << event;
    EXPECT_EQ(Scene().Roots().size(), roots);
  }
}

TEST_F(PopUpManagerTest, EachRequestOpensItsDialogWithItsPresenter) {
  // Some dialogs read the player's data, which the login provides.
  LogIn();
  for (const auto& request : Requests) {
    SCOPED_TRACE(request.name);
    // Nothing is closed between rounds, so the count is compared with its value just before the
    // request.
    const int before = Manager().PopUpCount();
    request.fire(Bus());
    EXPECT_EQ(Manager().PopUpCount(), before + 1);
    // Asks for the common base, so one check serves every kind of presenter.
    auto* front = Scene().Roots().back()->GetComponent<PopUpPresenter>();
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(front->Injected());
  }
}

// What the confirmation-style dialogs show when the opening sound plays: the
// sound comes first, their message only after it.
TEST_F(PopUpManagerTest, ConfirmationStyleDialogsPlayTheSoundBeforeTheirSetup) {
  for (const auto& request : {Requests[0], Requests[1], Requests[2]}) {
    SCOPED_TRACE(request.name);
    // This start value matches neither check's expectation, so a sound that never plays fails the
    // test.
    std::string termAtSound = "not heard";
    onEvent = [&](const std::string& name) {
      if (name == "OPEN_POPUP") termAtSound = Front<ConfirmationPopUIPresenter>()->MessageText()->Term();
    };
    request.fire(Bus());
    // The hook refers to a local of this round, so it is removed before that local goes out of
    // scope.
    onEvent = nullptr;
    auto* dialog = Front<ConfirmationPopUIPresenter>();
    EXPECT_EQ(termAtSound, "");
    EXPECT_NE(dialog->MessageText()->Term(), "");
    EXPECT_EQ(Scene().Roots().back(), &dialog->Object());
    // Closed and given time to fade, so that Front() finds the next round's dialog and not this
    // one.
    dialog->Cancel();
    Seconds(0.3);
  }
}

TEST_F(PopUpManagerTest, SettingsWithPauseStopTheTimerBetweenTheSoundAndTheSetup) {
  // Starts as true, so the test also fails if the timer signal never comes.
  bool setUpAtStop = true;
  onEvent = [&](const std::string& name) {
    // InGame() is still false at this moment, as the request's value is only handed over in the
    // setup.
    if (name == "StopSimulationTimer") setUpAtStop = Front<SettingsPopUIPresenter>()->InGame();
  };
  Bus().Fire(UISignals::ShowSettingsPopUp(true, true));
  EXPECT_EQ(events, (Strings{"OPEN_POPUP", "StopSimulationTimer"}));
  EXPECT_FALSE(setUpAtStop);
  EXPECT_TRUE(Front<SettingsPopUIPresenter>()->InGame());
}

TEST_F(PopUpManagerTest, NoConnectionIsSetUpBeforeItsSound) {
  std::string messageAtSound = "not heard";
  onEvent = [&](const std::string& name) {
    // Here the text is already in place when the sound plays, the reverse of the
    // confirmation-style dialogs.
    if (name == "OPEN_POPUP") messageAtSound = Front<NoConnectionPopUp>()->ErrorMessage()->GetText();
  };
  Bus().Fire(UISignals::ShowNoConnectionSignal(ConnectionErrorType::INVENTORY,
                                               BackendError::Make(BackendErrorCode::StorageFailure, "Disk full")));
  EXPECT_EQ(messageAtSound, "Disk full");
  EXPECT_EQ(Front<NoConnectionPopUp>()->Error(), ConnectionErrorType::INVENTORY);
  EXPECT_EQ(Scene().Roots().back(), &Front<NoConnectionPopUp>()->Object());
  EXPECT_EQ(Manager().PopUpCount(), 1);
}

TEST_F(PopUpManagerTest, LevelUpIsSetUpAndClearsHasLevelUpBeforeItsSound) {
  LogIn();
  // The pointer is read again inside the hook and after the request, so it must stay valid while
  // the screen opens.
  PlayerData* data = Resolve<IPlayerDataService>().PlayerData();
  data->HasLevelUp = true;
  // True to begin with, so only a flag cleared before the sound can turn it false.
  bool flagAtSound = true;
  onEvent = [&](const std::string& name) {
    if (name == "OPEN_POPUP") flagAtSound = data->HasLevelUp;
  };
  // A counter and not a flag, so a callback that ran twice would be noticed.
  int closed = 0;
  Bus().Fire(UISignals::ShowLevelUp([&] { ++closed; }));
  EXPECT_FALSE(flagAtSound);
  EXPECT_FALSE(data->HasLevelUp);
  EXPECT_EQ(Manager().PopUpCount(), 1);
  // The callback handed over is the one the screen runs when it has closed.
  Front<LevelUpUIPresenter>()->Close();
  // Outlasts the screen's half-second fade, after which the callback runs.
  Seconds(0.6);
  EXPECT_EQ(closed, 1);
}

}  // namespace
