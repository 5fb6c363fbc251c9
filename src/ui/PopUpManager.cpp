/*
 * Turns show signals into pop-ups on the screen. The constructor subscribes a handler for each
 * signal and the destructor removes it; a show handler makes a copy through Create or Open, gives
 * the presenter the request's data where there is any, and ends in Count. The counter is the state
 * shared with the closing side: OnPopUpClosed lowers it and OnGotoState clears it, and neither
 * touches the copies. The shop's is the one pop-up the manager keeps pointers to, so it learns
 * from the PopUpClosed signal that a pop-up has closed.
 */
#include "ui/PopUpManager.h"

#include "assets/AssetCatalogue.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/util/TypeName.h"
#include "signals/CoreGameSignals.h"
#include "ui/airport/AirportUpgradeInfoPopUpUIPresenter.h"
#include "ui/airport/AirportUpgradePopUIPresenter.h"
#include "ui/inventory/InventoryItemInfoPresenter.h"
#include "ui/popups/ConfirmationPopUIPresenter.h"
#include "ui/popups/EnergyPopUIPresenter.h"
#include "ui/popups/LevelUpUIPresenter.h"
#include "ui/popups/NoConnectionPopUp.h"
#include "ui/popups/PurchaseConfirmationUIPresenter.h"
#include "ui/popups/SettingsPopUIPresenter.h"
#include "ui/shop/ShopPopUIPresenter.h"

namespace {
using Sfx = UISignals::AudioSfxSignal::SFX;
}

// The services are held by reference and must outlive the manager; the game's state types are
// copied.
PopUpManager::PopUpManager(ISignalBus& signalBus, IAssetProvider& assetProvider, IPlayerDataService& playerDataService,
                           IGameStateMachine& gameStateMachine, const GameStateTypes& gameStates,
                           const engine::ILocalization& localization)
    : _signalBus(signalBus),
      _assetProvider(assetProvider),
      _playerDataService(playerDataService),
      _gameStateMachine(gameStateMachine),
      gameStates_(gameStates),
      localization_(localization) {
  // Subscribing comes after the members are set, so a signal arriving right away finds a complete
  // manager.
  _signalBus.Subscribe<UISignals::ShowConfirmationPopUp>(this, &PopUpManager::OnShowConfirmationPopUp);
  _signalBus.Subscribe<UISignals::ShowSettingsPopUp>(this, &PopUpManager::OnShowSettingsPopUp);
  _signalBus.Subscribe<UISignals::ShowShopPopUp>(this, &PopUpManager::OnShowShopPopUp);
  // Handlers that need nothing from their signal, like this one, take no parameter; the bus
  // accepts both forms.
  _signalBus.Subscribe<UISignals::PopUpClosed>(this, &PopUpManager::OnPopUpClosed);
  _signalBus.Subscribe<UISignals::ShowLevelUp>(this, &PopUpManager::OnShowLevelUp);
  _signalBus.Subscribe<UISignals::ShowRewardsPopUp>(this, &PopUpManager::OnShowRewardsPopUp);
  _signalBus.Subscribe<UISignals::ShowEnergyPopUp>(this, &PopUpManager::OnShowEnergyPopUp);
  _signalBus.Subscribe<UISignals::ShowTutorialPopUp>(this, &PopUpManager::OnShowTutorialPopUp);
  _signalBus.Subscribe<UISignals::ShowAbortConfirmationPopUp>(this, &PopUpManager::OnShowAbortConfirmationPopUp);
  _signalBus.Subscribe<UISignals::ShowAccountLevelPopUp>(this, &PopUpManager::OnShowAccountLevelPopUp);
  _signalBus.Subscribe<UISignals::ShowAirportUpgradePopUp>(this, &PopUpManager::OnShowAirportUpgradePopUp);
  _signalBus.Subscribe<UISignals::ShowInventoryItemInfoPopUp>(this, &PopUpManager::OnShowInventoryItemInfoPopUp);
  _signalBus.Subscribe<UISignals::ShowShopItemInfoPopUp>(this, &PopUpManager::OnShowShopItemInfoPopUp);
  _signalBus.Subscribe<UISignals::ShowAvatarSelectionPopUp>(this, &PopUpManager::OnShowAvatarSelectionPopUp);
  _signalBus.Subscribe<UISignals::ShowNoConnectionSignal>(this, &PopUpManager::OnShowNoConnectionSignal);
  _signalBus.Subscribe<UISignals::ShowHintPopUp>(this, &PopUpManager::OnShowHintPopUp);
  _signalBus.Subscribe<UISignals::ShowAppEvaluationPopUp>(this, &PopUpManager::OnShowAppEvaluationPopUp);
  _signalBus.Subscribe<UISignals::ShowRedeemVoucherPopUp>(this, &PopUpManager::OnShowRedeemVoucherPopUp);
  _signalBus.Subscribe<UISignals::ShowAirportUpgradeDetailPopUp>(this, &PopUpManager::OnShowAirportUpgradeDetailPopUp);
  _signalBus.Subscribe<GameFlowSignals::GotoState>(this, &PopUpManager::OnGotoState);
  _signalBus.Subscribe<ShopSignals::StorePurchaseSucceeded>(this, &PopUpManager::OnStorePurchaseSucceeded);
  _signalBus.Subscribe<ShopSignals::StorePurchaseFailed>(this, &PopUpManager::OnStorePurchaseFailed);
  _signalBus.Subscribe<UISignals::ShowSelectItemInfoPopUp>(this, &PopUpManager::OnShowSelectItemInfoPopUp);
  _signalBus.Subscribe<UISignals::ShowAddFriendPopUp>(this, &PopUpManager::OnShowAddFriendPopUp);
}

// Mirrors the constructor's list line by line. The subscriptions were made with this object's
// address, so one left behind could call into a destroyed manager; a signal added above needs its
// line here too.
PopUpManager::~PopUpManager() {
  _signalBus.TryUnsubscribe<UISignals::ShowConfirmationPopUp>(this, &PopUpManager::OnShowConfirmationPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowSettingsPopUp>(this, &PopUpManager::OnShowSettingsPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowShopPopUp>(this, &PopUpManager::OnShowShopPopUp);
  _signalBus.TryUnsubscribe<UISignals::PopUpClosed>(this, &PopUpManager::OnPopUpClosed);
  _signalBus.TryUnsubscribe<UISignals::ShowLevelUp>(this, &PopUpManager::OnShowLevelUp);
  _signalBus.TryUnsubscribe<UISignals::ShowRewardsPopUp>(this, &PopUpManager::OnShowRewardsPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowEnergyPopUp>(this, &PopUpManager::OnShowEnergyPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowTutorialPopUp>(this, &PopUpManager::OnShowTutorialPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowAbortConfirmationPopUp>(this, &PopUpManager::OnShowAbortConfirmationPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowAccountLevelPopUp>(this, &PopUpManager::OnShowAccountLevelPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowAirportUpgradePopUp>(this, &PopUpManager::OnShowAirportUpgradePopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowInventoryItemInfoPopUp>(this, &PopUpManager::OnShowInventoryItemInfoPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowShopItemInfoPopUp>(this, &PopUpManager::OnShowShopItemInfoPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowAvatarSelectionPopUp>(this, &PopUpManager::OnShowAvatarSelectionPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowNoConnectionSignal>(this, &PopUpManager::OnShowNoConnectionSignal);
  _signalBus.TryUnsubscribe<UISignals::ShowHintPopUp>(this, &PopUpManager::OnShowHintPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowAppEvaluationPopUp>(this, &PopUpManager::OnShowAppEvaluationPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowRedeemVoucherPopUp>(this, &PopUpManager::OnShowRedeemVoucherPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowAirportUpgradeDetailPopUp>(this,
                                                                      &PopUpManager::OnShowAirportUpgradeDetailPopUp);
  _signalBus.TryUnsubscribe<GameFlowSignals::GotoState>(this, &PopUpManager::OnGotoState);
  _signalBus.TryUnsubscribe<ShopSignals::StorePurchaseSucceeded>(this, &PopUpManager::OnStorePurchaseSucceeded);
  _signalBus.TryUnsubscribe<ShopSignals::StorePurchaseFailed>(this, &PopUpManager::OnStorePurchaseFailed);
  _signalBus.TryUnsubscribe<UISignals::ShowSelectItemInfoPopUp>(this, &PopUpManager::OnShowSelectItemInfoPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowAddFriendPopUp>(this, &PopUpManager::OnShowAddFriendPopUp);
}

// -- The steps of the opening sequence ----------------------------------------

template <class Presenter>
Presenter* PopUpManager::Create(const std::string& key, engine::SceneObject*& copy) {
  // Raises NotLoadedException before anything else changes.
  copy = _assetProvider.GetAssetInstance(key);
  // A template without the presenter still gives a valid copy. The callers therefore test the
  // presenter before Setup but use the copy without a test: such a pop-up appears and is counted,
  // only without the request's data.
  auto* presenter = copy->GetComponent<Presenter>();
  if (!presenter) engine::Log::Error(key + " has no " + engine::TypeName<Presenter>());
  return presenter;
}

// The manager plays nothing itself; the sound is asked for over the same bus. OnPopUpClosed fires
// the matching closing sound.
void PopUpManager::PlayOpenSound() { _signalBus.Fire(UISignals::AudioSfxSignal(Sfx::OPEN_POPUP)); }

// The front is a matter of sibling order, so it holds only until another sibling is made the last
// one.
void PopUpManager::BringToFront(engine::SceneObject& copy) { copy.SetAsLastSibling(); }

// Looks up no presenter, unlike Create, so nothing is logged for a template that has none.
engine::SceneObject& PopUpManager::Open(const std::string& key) {
  engine::SceneObject* copy = _assetProvider.GetAssetInstance(key);
  PlayOpenSound();
  BringToFront(*copy);
  // Counting is the last step here and in the other opening handlers, so a step that raises leaves
  // the count as it was.
  Count();
  return *copy;
}

// Shared by the confirmation, tutorial and abort dialogs. The latter two requests are accepted as
// a ShowConfirmationPopUp, so the three differ only in the template's key and must all carry a
// ConfirmationPopUIPresenter.
void PopUpManager::OpenConfirmation(const std::string& key, const UISignals::ShowConfirmationPopUp& request) {
  engine::SceneObject* copy = nullptr;
  auto* presenter = Create<ConfirmationPopUIPresenter>(key, copy);
  PlayOpenSound();
  BringToFront(*copy);
  if (presenter) presenter->Setup(request.message, request.confirmationAction, request.cancelAction);
  Count();
}

// -- Requests ---------------------------------------------------------------

void PopUpManager::OnShowConfirmationPopUp(const UISignals::ShowConfirmationPopUp& request) {
  OpenConfirmation(AssetCatalogue::UI::ConfirmationPopUp, request);
}

void PopUpManager::OnShowTutorialPopUp(const UISignals::ShowTutorialPopUp& request) {
  OpenConfirmation(AssetCatalogue::UI::TutorialPopUp, request);
}

void PopUpManager::OnShowAbortConfirmationPopUp(const UISignals::ShowAbortConfirmationPopUp& request) {
  OpenConfirmation(AssetCatalogue::UI::AbortConfirmationPopUp, request);
}

void PopUpManager::OnShowSettingsPopUp(const UISignals::ShowSettingsPopUp& request) {
  engine::SceneObject* copy = nullptr;
  auto* presenter = Create<SettingsPopUIPresenter>(AssetCatalogue::UI::SettingsPopUp, copy);
  PlayOpenSound();
  // The settings' close starts the timer again.
  if (request.pause) _signalBus.Fire(CoreGameSignals::StopSimulationTimer{});
  // The pause flag goes to the presenter as well, because the timer stopped above is started again
  // from the settings' side and not by the manager.
  if (presenter) presenter->Setup(request.inGame, request.pause);
  BringToFront(*copy);
  Count();
}

void PopUpManager::OnShowLevelUp(const UISignals::ShowLevelUp& request) {
  engine::SceneObject* copy = nullptr;
  auto* presenter = Create<LevelUpUIPresenter>(AssetCatalogue::UI::LevelUpScreen, copy);
  if (presenter) presenter->Setup(request.OnCloseCallback);
  // The flag is cleared only after the copy was made: when Create raises, it stays set and the
  // level-up is not lost. Player data may be null, and then there is nothing to clear.
  if (::PlayerData* data = _playerDataService.PlayerData()) data->HasLevelUp = false;
  PlayOpenSound();
  BringToFront(*copy);
  Count();
}

void PopUpManager::OnShowEnergyPopUp(const UISignals::ShowEnergyPopUp& request) {
  engine::SceneObject* copy = nullptr;
  auto* presenter = Create<EnergyPopUIPresenter>(AssetCatalogue::UI::EnergyPopUp, copy);
  PlayOpenSound();
  // The manager hands the callback on and never calls it. LevelLauncher passes its level load this
  // way, so the presenter decides whether and when that level begins.
  if (presenter) presenter->Setup(request.callback);
  BringToFront(*copy);
  Count();
}

void PopUpManager::OnShowNoConnectionSignal(const UISignals::ShowNoConnectionSignal& request) {
  engine::SceneObject* copy = nullptr;
  auto* presenter = Create<NoConnectionPopUp>(AssetCatalogue::UI::NoConnectionPopUp, copy);
  // A request may come without the backend's record: an empty one stands for none.
  const BackendError& error = request.BackendError;
  // Either part is enough to count as a record: code 0 with a message is passed on, and so is code
  // 500 without one. Only code 0 with an empty message becomes nullopt.
  const bool hasError = error.ErrorCode != 0 || !error.ErrorMessage.empty();
  if (presenter) presenter->Setup(request.Error, hasError ? std::optional<BackendError>(error) : std::nullopt);
  PlayOpenSound();
  BringToFront(*copy);
  Count();
}

void PopUpManager::OnShowShopPopUp(const UISignals::ShowShopPopUp& request) {
  // Also when the shop is open already: the request pauses the level anew.
  if (request.pause) _signalBus.Fire(CoreGameSignals::StopSimulationTimer{});
  // Existence is asked of the scene object, not of the presenter pointer, which stays non-null
  // after the shop is gone. Once the object is destroyed the next request comes in here and
  // replaces both pointers.
  if (!ShopPopUpExists()) {
    engine::SceneObject* copy = nullptr;
    // When Create raises, neither pointer has been assigned yet, so the next request tries again.
    shopPopUp = Create<ShopPopUIPresenter>(AssetCatalogue::UI::ShopPopUp, copy);
    // Stored even when the presenter is null, so a shop without one still counts as existing and
    // is not made a second time.
    shopPopUpObject_ = copy;
    PlayOpenSound();
    BringToFront(*copy);
  }
  // Outside the block above on purpose: a shop that is already open has to take over the new
  // request's pause flag and tab too.
  if (shopPopUp) {
    shopPopUp->SetPause(request.pause);
    shopPopUp->SelectStoreTab(request.tab);
  }
  Count();
}

void PopUpManager::OpenItemPopUp(const std::string& key, const CatalogItem& item,
                                 std::function<void(const CatalogItem&)> action, engine::SpriteRef currencySprite,
                                 unsigned price) {
  engine::SceneObject* copy = nullptr;
  auto* presenter = Create<InventoryItemInfoPresenter>(key, copy);
  PlayOpenSound();
  // The action and the sprite arrive by value and are moved on to the presenter, so the signal's
  // own copies stay untouched for its other subscribers.
  if (presenter) presenter->Setup(item, std::move(action), std::move(currencySprite), price);
  BringToFront(*copy);
  Count();
}

void PopUpManager::OnShowInventoryItemInfoPopUp(const UISignals::ShowInventoryItemInfoPopUp& request) {
  // Information only: no action to run, no currency icon and a price of 0.
  OpenItemPopUp(AssetCatalogue::UI::ItemInfoPopUp, request.CatalogItem, nullptr, nullptr, 0);
}

void PopUpManager::OnShowShopItemInfoPopUp(const UISignals::ShowShopItemInfoPopUp& request) {
  // Of the three item requests this is the one with a currency icon and a price; the purchase
  // itself is the request's action, not the manager's work.
  OpenItemPopUp(AssetCatalogue::UI::ItemPurchasePopUp, request.CatalogItem, request.PurchaseAction,
                request.CurrencySprite, request.Price);
}

void PopUpManager::OnShowSelectItemInfoPopUp(const UISignals::ShowSelectItemInfoPopUp& request) {
  // The callback has the same form as a purchase action and is given a CatalogItem, so a selection
  // fits the shared sequence with no icon and a price of 0.
  OpenItemPopUp(AssetCatalogue::UI::ItemSelectPopUp, request.CatalogItem, request.Callback, nullptr, 0);
}

void PopUpManager::OnShowAirportUpgradePopUp(const UISignals::ShowAirportUpgradePopUp& request) {
  engine::SceneObject* copy = nullptr;
  auto* presenter = Create<AirportUpgradePopUIPresenter>(AssetCatalogue::UI::AirportUpgradePopUp, copy);
  PlayOpenSound();
  if (presenter) presenter->Setup(request.Building);
  BringToFront(*copy);
  Count();
}

void PopUpManager::OnShowAirportUpgradeDetailPopUp(const UISignals::ShowAirportUpgradeDetailPopUp& request) {
  engine::SceneObject* copy = nullptr;
  auto* presenter = Create<AirportUpgradeInfoPopUpUIPresenter>(AssetCatalogue::UI::AirportUpgradeDetailPopUp, copy);
  PlayOpenSound();
  // Sprite and level come from the request as they are; the manager looks up nothing about the
  // building.
  if (presenter) presenter->Setup(request.Building, request.BuildingSprite, request.Level);
  BringToFront(*copy);
  Count();
}

// -- Purchase outcome -----------------------------------------------------------

void PopUpManager::OpenPurchaseResult(bool succeeded, std::string header, std::string message,
                                      std::function<void()> callback) {
  // Both outcomes use one template and one presenter, which tells them apart by the
  // PurchaseOutcome value. Header and message must arrive translated, since they are passed on
  // unchanged.
  engine::SceneObject* copy = nullptr;
  auto* presenter = Create<PurchaseConfirmationUIPresenter>(AssetCatalogue::UI::PurchaseConfirmationPopUp, copy);
  PlayOpenSound();
  if (presenter) {
    presenter->Setup(succeeded ? PurchaseOutcome::Succeeded : PurchaseOutcome::Failed, header, message,
                     std::move(callback));
  }
  BringToFront(*copy);
  Count();
}

void PopUpManager::OnStorePurchaseSucceeded(const ShopSignals::StorePurchaseSucceeded& signal) {
  // The level map and the evaluation show the reward their own way.
  if (_gameStateMachine.IsActive(gameStates_.mapSelectionState) ||
      _gameStateMachine.IsActive(gameStates_.coreGameEvaluationState)) {
    // Leaving here drops the effect as well as the pop-up, because the effect is fired only from
    // the callback handed over below.
    return;
  }
  // The display name is itself a translation key, so it is translated before it replaces {0}: a
  // message "You got {0}" and a name translated as "Coins" give "You got Coins".
  const std::string product = localization_.Translate(signal.Product.CatalogItem.DisplayName);
  std::string message = engine::ILocalization::Format(localization_.Translate(PurchaseSuccessMessage), {product});
  // The callback runs after this handler has returned, so it captures the bus instead of the
  // manager and its own copy of the product instead of the signal. The bus therefore has to
  // outlive the pop-up; the manager does not.
  ISignalBus& bus = _signalBus;
  OpenPurchaseResult(true, localization_.Translate(PurchaseSuccessHeader), std::move(message),
                     [&bus, bought = signal.Product] { bus.Fire(UISignals::PlayPurchaseSuccessEffect(bought)); });
}

void PopUpManager::OnStorePurchaseFailed() {
  // The handler takes no signal, so the same text is shown whatever the reason for the failure.
  // The null callback means nothing is fired afterwards.
  OpenPurchaseResult(false, localization_.Translate(PurchaseFailedHeader),
                     localization_.Translate(PurchaseFailedMessage), nullptr);
}

// -- Closing and state changes ----------------------------------------------------

void PopUpManager::OnPopUpClosed() {
  // The sound belongs to the report, not to the count: it is played even when the count is already
  // 0.
  _signalBus.Fire(UISignals::AudioSfxSignal(Sfx::CLOSE_POPUP));
  // The guard matters after a state change, which sets the count to 0 while a pop-up may still be
  // on screen. Its later closing would otherwise give -1, and the next pop-up would only bring the
  // count back to 0, leaving PopUpOpen false with a pop-up showing.
  if (PopUpCount_ > 0) --PopUpCount_;
}

// Pop-ups belong to the UI, not to a state, so a state change does not
// release them; the flows that change state close theirs first.
void PopUpManager::OnGotoState() { PopUpCount_ = 0; }

// These seven handlers take nothing from their requests, so a template key is all they add to
// Open. A pop-up whose presenter needs data from the request has to go through Create and Setup
// instead.
void PopUpManager::OnShowRewardsPopUp() { Open(AssetCatalogue::UI::RewardPopUp); }
void PopUpManager::OnShowAccountLevelPopUp() { Open(AssetCatalogue::UI::AccountLevelPopUp); }
void PopUpManager::OnShowAvatarSelectionPopUp() { Open(AssetCatalogue::UI::AvatarSelectionPopup); }
void PopUpManager::OnShowHintPopUp() { Open(AssetCatalogue::UI::HintPopUp); }
void PopUpManager::OnShowAppEvaluationPopUp() { Open(AssetCatalogue::UI::AppEvaluationPopUp); }
void PopUpManager::OnShowRedeemVoucherPopUp() { Open(AssetCatalogue::UI::RedeemVoucherPopUp); }
void PopUpManager::OnShowAddFriendPopUp() { Open(AssetCatalogue::UI::AddFriendPopUp); }
