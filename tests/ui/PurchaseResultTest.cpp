// The purchase result pop-up, served by the pop-up manager on a store
// purchase's outcome, in each game state (made active without running it:
// the rule reads only which state is active): a success shows its pop-up
// and plays the success effect after it has closed, except on the level map
// and in the evaluation, which show neither; a failure shows in every state.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "DialogFixture.h"
#include "composition/Main.h"
#include "flow/states/BootState.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/EmptyState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "ui/popups/PurchaseConfirmationUIPresenter.h"

namespace {

struct StateCase {
  const char* name;
  std::type_index state;
  bool showsSuccess;
};

class PurchaseResultTest : public uitest::DialogFixture {
 protected:
  PurchaseResultTest() {
    Bus().Subscribe<UISignals::PlayPurchaseSuccessEffect>(
        this, 20, [this](const UISignals::PlayPurchaseSuccessEffect& s) { effects.push_back(s.Product.Id); });
  }
  void Activate(std::type_index state) { Resolve<IGameStateMachine>().SetEntryState(Resolve<Main>().State(state)); }

  static ShopProduct GemPack() {
    ShopProduct product;
    product.Id = "gems_medium";
    product.CatalogItem.ItemId = "gems_medium";
    product.CatalogItem.DisplayName = "gems_medium_name";
    return product;
  }
  // Taps the result's button (once it is laid out) and waits until it is gone.
  void Dismiss(PurchaseConfirmationUIPresenter& result) {
    Frames(1);
    Tap(*result.Object().FindChild("Panel/Ok"));
    EXPECT_TRUE(result.IsClosing());
    Seconds(0.4);
  }

  std::vector<std::string> effects;  // the products of PlayPurchaseSuccessEffect
};

TEST_F(PurchaseResultTest, ASuccessShowsExceptOnTheLevelMapAndInTheEvaluationAFailureAlways) {
  const StateCase cases[] = {
      {"empty", typeid(EmptyState), true},
      {"boot", typeid(BootState), true},
      {"hub", typeid(HubState), true},
      {"map selection", typeid(MapSelectionState), false},
      {"swap", typeid(CoreGameSwapState), true},
      {"simulation", typeid(CoreGameSimulationState), true},
      {"evaluation", typeid(CoreGameEvaluationState), false},
  };
  LogIn();  // the states' services find a player
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activate(c.state);
    effects.clear();
    events.clear();

    Bus().Fire(ShopSignals::StorePurchaseSucceeded(GemPack()));
    auto* success = Front<PurchaseConfirmationUIPresenter>();
    ASSERT_EQ(success != nullptr, c.showsSuccess);
    EXPECT_EQ(Manager().PopUpCount(), c.showsSuccess ? 1 : 0);
    if (success) {
      EXPECT_EQ(events, (std::vector<std::string>{"OPEN_POPUP"}));
      EXPECT_EQ(success->HeaderText()->GetText(), "Thank you!");
      EXPECT_EQ(success->MessageText()->GetText(), "Pouch of Gems is yours. Enjoy!");
      EXPECT_TRUE(success->SuccessLook()->ActiveSelf());
      EXPECT_FALSE(success->FailureLook()->ActiveSelf());
      Frames(1);
      Tap(*success->Object().FindChild("Panel/Ok"));
      EXPECT_TRUE(success->IsClosing());
      EXPECT_TRUE(effects.empty()) << "the effect waits for the fade";
      Seconds(0.4);
    }
    EXPECT_EQ(effects, c.showsSuccess ? std::vector<std::string>{"gems_medium"} : std::vector<std::string>{});
    EXPECT_EQ(CountOf<PurchaseConfirmationUIPresenter>(), 0);

    Bus().Fire(ShopSignals::StorePurchaseFailed(GemPack(), "Error: PaymentDeclined", std::nullopt));
    auto* failure = Front<PurchaseConfirmationUIPresenter>();
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(Manager().PopUpCount(), 1);
    EXPECT_EQ(failure->HeaderText()->GetText(), "Purchase failed");
    EXPECT_EQ(failure->MessageText()->GetText(), "The purchase could not be completed. You have not been charged.");
    EXPECT_FALSE(failure->SuccessLook()->ActiveSelf());
    EXPECT_TRUE(failure->FailureLook()->ActiveSelf());
    effects.clear();
    Dismiss(*failure);
    EXPECT_TRUE(effects.empty()) << "a failure has no effect";
    EXPECT_EQ(Manager().PopUpCount(), 0);
    EXPECT_EQ(CountOf<PurchaseConfirmationUIPresenter>(), 0);
  }
}

}  // namespace
