// PopUpManager: opens pop-ups on their show signals and counts the open
// ones. The count rises by one per served request, falls by one per
// UISignals.PopUpClosed (never below zero: pop-ups made by screens report
// their closing too) and is forced to zero by every game state change.
//
// Opening follows one sequence: make a copy of the pop-up's template, play
// the opening sound, hand its presenter the request's data, bring it to the
// front, count it. Three kinds differ: the confirmation-style dialogs come to
// the front before their setup, the level-up screen and the no-connection
// pop-up are set up before the sound, and the settings stop the simulation
// timer between the sound and the setup when they pause the game. A request
// whose template is not loaded raises NotLoadedException before anything
// else happens.
//
// A store purchase's outcome: a success shows the purchase result with the
// translated "purchase_success_header" and "purchase_success_message" ({0}:
// the translation of the product's display name) and fires
// UISignals.PlayPurchaseSuccessEffect once it has closed -- except while the
// level map or the evaluation is the active state, which show their own
// reward and get neither. A failure shows "purchase_failed_header" and
// "purchase_failed_message" in every state.
//
// The shop pop-up is the one pop-up kept: while it exists a further request
// makes no second one, plays no sound and leaves it where it is drawn; every
// request (a first or a further one) stops the simulation timer first when it
// pauses, replaces the pop-up's pause flag, switches it to the requested
// store tab and is counted. The item pop-ups (information, purchase,
// selection) share one presenter, set up with the request's item, action,
// currency icon and price.
#pragma once

#include <functional>
#include <string>

#include "assets/IAssetProvider.h"
#include "engine/device/ILocalization.h"
#include "engine/scene/SceneForward.h"
#include "engine/scene/SceneObject.h"
#include "services/IPlayerDataService.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/ShopSignals.h"
#include "signals/UISignals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "signals/values/GameStateTypes.h"
#include "ui/IPopUpManager.h"

class ShopPopUIPresenter;

class PopUpManager final : public IPopUpManager {
 public:
  static constexpr const char* PurchaseSuccessHeader = "purchase_success_header";
  static constexpr const char* PurchaseSuccessMessage = "purchase_success_message";
  static constexpr const char* PurchaseFailedHeader = "purchase_failed_header";
  static constexpr const char* PurchaseFailedMessage = "purchase_failed_message";

  PopUpManager(ISignalBus& signalBus, IAssetProvider& assetProvider, IPlayerDataService& playerDataService,
               IGameStateMachine& gameStateMachine, const GameStateTypes& gameStates,
               const engine::ILocalization& localization);
  ~PopUpManager() override;

  bool PopUpOpen() const override { return PopUpCount_ > 0; }
  int PopUpCount() const override { return PopUpCount_; }
  // The shop pop-up, or null when there is none.
  ShopPopUIPresenter* ShopPopUp() const { return ShopPopUpExists() ? shopPopUp : nullptr; }

 private:
  // The common sequence for a pop-up whose presenter needs no data.
  engine::SceneObject& Open(const std::string& key);
  // Step 1: the copy and its presenter (null, with an error in the log, when
  // the template has none).
  template <class Presenter>
  Presenter* Create(const std::string& key, engine::SceneObject*& copy);
  void PlayOpenSound();
  void BringToFront(engine::SceneObject& copy);
  void Count() { ++PopUpCount_; }
  void OpenConfirmation(const std::string& key, const UISignals::ShowConfirmationPopUp& request);
  void OpenItemPopUp(const std::string& key, const CatalogItem& item, std::function<void(const CatalogItem&)> action,
                     engine::SpriteRef currencySprite, unsigned price);
  bool ShopPopUpExists() const { return shopPopUpObject_ && !shopPopUpObject_->IsDestroyed(); }

  void OnShowConfirmationPopUp(const UISignals::ShowConfirmationPopUp& request);
  void OnShowSettingsPopUp(const UISignals::ShowSettingsPopUp& request);
  void OnShowShopPopUp(const UISignals::ShowShopPopUp& request);
  void OnPopUpClosed();
  void OnShowLevelUp(const UISignals::ShowLevelUp& request);
  void OnShowRewardsPopUp();
  void OnShowEnergyPopUp(const UISignals::ShowEnergyPopUp& request);
  void OnShowTutorialPopUp(const UISignals::ShowTutorialPopUp& request);
  void OnShowAbortConfirmationPopUp(const UISignals::ShowAbortConfirmationPopUp& request);
  void OnShowAccountLevelPopUp();
  void OnShowAirportUpgradePopUp(const UISignals::ShowAirportUpgradePopUp& request);
  void OnShowAirportUpgradeDetailPopUp(const UISignals::ShowAirportUpgradeDetailPopUp& request);
  void OnShowInventoryItemInfoPopUp(const UISignals::ShowInventoryItemInfoPopUp& request);
  void OnShowShopItemInfoPopUp(const UISignals::ShowShopItemInfoPopUp& request);
  void OnShowAvatarSelectionPopUp();
  void OnShowNoConnectionSignal(const UISignals::ShowNoConnectionSignal& request);
  void OnShowHintPopUp();
  void OnShowAppEvaluationPopUp();
  void OnShowRedeemVoucherPopUp();
  void OnGotoState();
  void OnStorePurchaseSucceeded(const ShopSignals::StorePurchaseSucceeded& signal);
  void OnStorePurchaseFailed();
  void OnShowSelectItemInfoPopUp(const UISignals::ShowSelectItemInfoPopUp& request);
  void OnShowAddFriendPopUp();
  void OpenPurchaseResult(bool succeeded, std::string header, std::string message, std::function<void()> callback);

  ISignalBus& _signalBus;
  IAssetProvider& _assetProvider;
  IPlayerDataService& _playerDataService;
  IGameStateMachine& _gameStateMachine;
  GameStateTypes gameStates_;
  const engine::ILocalization& localization_;
  int PopUpCount_ = 0;
  // The shop pop-up while its copy lives: the copy's object says when it is
  // gone (its shell outlives it), so the manager never clears these itself.
  ShopPopUIPresenter* shopPopUp = nullptr;
  engine::SceneObject* shopPopUpObject_ = nullptr;
};
