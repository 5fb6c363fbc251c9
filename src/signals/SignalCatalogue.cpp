/*
 * Registers the game's signal types with the engine's bus, each with a readable name and a flag
 * that says whether it may go without a subscriber. DeclareAll makes one call per signal type to a
 * small local template, which turns the C++ type into the same typeid key that ISignalBus uses to
 * fire and subscribe. Nothing is kept here: the bus passed in holds the result. A new signal type
 * needs its own line, with type, text and flag kept in step by hand.
 */
#include "signals/SignalCatalogue.h"

#include "signals/Signals.h"

namespace SignalCatalogue {
namespace {

// S appears in no parameter, so each call has to name it. No signal object is built, which lets
// types without a default constructor, such as GotoState, be declared like the empty ones. Nothing
// compares the name with S: a copied line with only one half edited still compiles and registers
// the type under another signal's name.
template <class S>
void Declare(engine::SignalBus& bus, const char* name, bool subscriberOptional) {
  // Fire<S> and Subscribe<S> build this same key from S, so routing does not depend on the name
  // text.
  bus.Declare(typeid(S), name, subscriberOptional);
}

}  // namespace

// In the order of the catalogue's tables; the flag is "subscriber optional".
void DeclareAll(engine::SignalBus& bus) {
  Declare<GameFlowSignals::StartSwapMode>(bus, "GameFlowSignals.StartSwapMode", false);
  // One entry covers the moves to all states: the target is data inside the signal, so
  // GotoState::To<State>() gives the same signal type whichever state it names.
  Declare<GameFlowSignals::GotoState>(bus, "GameFlowSignals.GotoState", false);
  Declare<GameFlowSignals::StartSimulationMode>(bus, "GameFlowSignals.StartSimulationMode", false);
  Declare<GameFlowSignals::StartEvaluationMode>(bus, "GameFlowSignals.StartEvaluationMode", false);
  // The one game-flow signal that may go unheard; the others in this group are declared as needing
  // a subscriber.
  Declare<GameFlowSignals::ReturnToMap>(bus, "GameFlowSignals.ReturnToMap", true);
  Declare<MetaGameSignals::MapViewSelected>(bus, "MetaGameSignals.MapViewSelected", false);
  Declare<MetaGameSignals::MapSelected>(bus, "MetaGameSignals.MapSelected", false);
  Declare<MetaGameSignals::RefreshMap>(bus, "MetaGameSignals.RefreshMap", false);
  Declare<MetaGameSignals::ConsumeEnergy>(bus, "MetaGameSignals.ConsumeEnergy", false);
  Declare<MetaGameSignals::ScheduleNotificationSignal>(bus, "MetaGameSignals.ScheduleNotificationSignal", false);
  Declare<CoreGameSignals::StartSimulationTimer>(bus, "CoreGameSignals.StartSimulationTimer", false);
  Declare<CoreGameSignals::StopSimulationTimer>(bus, "CoreGameSignals.StopSimulationTimer", false);
  // From here to AvailableExitsChanged the core-game signals may be fired with nobody listening.
  // The flag belongs to each line, not to the group, so check it when moving or adding one.
  Declare<CoreGameSignals::UsedSwapChanged>(bus, "CoreGameSignals.UsedSwapChanged", true);
  Declare<CoreGameSignals::SwapRegistered>(bus, "CoreGameSignals.SwapRegistered", true);
  Declare<CoreGameSignals::SwapUndone>(bus, "CoreGameSignals.SwapUndone", true);
  Declare<CoreGameSignals::SimulationTick>(bus, "CoreGameSignals.SimulationTick", true);
  Declare<CoreGameSignals::ToggleDoor>(bus, "CoreGameSignals.ToggleDoor", true);
  Declare<CoreGameSignals::DoorStateChange>(bus, "CoreGameSignals.DoorStateChange", true);
  Declare<CoreGameSignals::GridStateChanged>(bus, "CoreGameSignals.GridStateChanged", true);
  Declare<CoreGameSignals::AvailableExitsChanged>(bus, "CoreGameSignals.AvailableExitsChanged", true);
  // From here to DestroyEntityViewSignal and PlaceEntityViewSignal a subscriber is expected again.
  Declare<CoreGameSignals::Evaluate>(bus, "CoreGameSignals.Evaluate", false);
  Declare<CoreGameSignals::ShowEvaluation>(bus, "CoreGameSignals.ShowEvaluation", false);
  Declare<CoreGameSignals::LockSimulationTick>(bus, "CoreGameSignals.LockSimulationTick", false);
  Declare<CoreGameSignals::UnlockSimulationTick>(bus, "CoreGameSignals.UnlockSimulationTick", false);
  Declare<CoreGameSignals::EntityDeboarded>(bus, "CoreGameSignals.EntityDeboarded", false);
  Declare<CoreGameSignals::RegisterGridEntity>(bus, "CoreGameSignals.RegisterGridEntity", false);
  Declare<CoreGameSignals::SelectConsumableItem>(bus, "CoreGameSignals.SelectConsumableItem", false);
  Declare<CoreGameSignals::CancelConsumableItem>(bus, "CoreGameSignals.CancelConsumableItem", false);
  Declare<CoreGameSignals::ConsumableItemApplied>(bus, "CoreGameSignals.ConsumableItemApplied", false);
  Declare<CoreGameSignals::DestroyEntityViewSignal>(bus, "CoreGameSignals.DestroyEntityViewSignal", false);
  Declare<CoreGameSignals::PlaceEntityViewSignal>(bus, "CoreGameSignals.PlaceEntityViewSignal", false);
  Declare<CoreGameSignals::EntityPositionChanged>(bus, "CoreGameSignals.EntityPositionChanged", true);
  Declare<CoreGameSignals::CloseShutter>(bus, "CoreGameSignals.CloseShutter", true);
  // Each touch signal has its own entry although three of them share one payload.
  Declare<InputSignals::FingerDragged>(bus, "InputSignals.FingerDragged", true);
  Declare<InputSignals::FingerDown>(bus, "InputSignals.FingerDown", true);
  Declare<InputSignals::FingerUp>(bus, "InputSignals.FingerUp", true);
  Declare<InputSignals::FingerTap>(bus, "InputSignals.FingerTap", true);
  // The four placement signals inherit from AAdsPlacement, but the key is the exact type, so each
  // needs its own line. The base has none: firing AdsPlacementFinished looks up that type alone
  // and never falls back to AAdsPlacement.
  Declare<AdsSignals::AdsPlacementIsReady>(bus, "AdsSignals.AdsPlacementIsReady", true);
  Declare<AdsSignals::AdsPlacementStarted>(bus, "AdsSignals.AdsPlacementStarted", true);
  Declare<AdsSignals::AdsPlacementFinished>(bus, "AdsSignals.AdsPlacementFinished", true);
  Declare<AdsSignals::AdsPlacementFailed>(bus, "AdsSignals.AdsPlacementFailed", true);
  // Optional, unlike the pop-up signals that follow it.
  Declare<UISignals::OpenPanel>(bus, "UISignals.OpenPanel", true);
  Declare<UISignals::ShowConfirmationPopUp>(bus, "UISignals.ShowConfirmationPopUp", false);
  Declare<UISignals::ShowLevelUp>(bus, "UISignals.ShowLevelUp", false);
  Declare<UISignals::ShowSettingsPopUp>(bus, "UISignals.ShowSettingsPopUp", false);
  Declare<UISignals::ShowShopPopUp>(bus, "UISignals.ShowShopPopUp", false);
  Declare<UISignals::PopUpClosed>(bus, "UISignals.PopUpClosed", false);
  Declare<UISignals::ShowRewardsPopUp>(bus, "UISignals.ShowRewardsPopUp", false);
  Declare<UISignals::ShowEnergyPopUp>(bus, "UISignals.ShowEnergyPopUp", false);
  Declare<UISignals::AudioSfxSignal>(bus, "UISignals.AudioSfxSignal", false);
  Declare<UISignals::ShowTutorialPopUp>(bus, "UISignals.ShowTutorialPopUp", false);
  Declare<UISignals::ShowAbortConfirmationPopUp>(bus, "UISignals.ShowAbortConfirmationPopUp", false);
  Declare<UISignals::ShowAccountLevelPopUp>(bus, "UISignals.ShowAccountLevelPopUp", false);
  Declare<UISignals::ShowInventoryItemInfoPopUp>(bus, "UISignals.ShowInventoryItemInfoPopUp", false);
  Declare<UISignals::ShowShopItemInfoPopUp>(bus, "UISignals.ShowShopItemInfoPopUp", false);
  Declare<UISignals::ShowAirportUpgradePopUp>(bus, "UISignals.ShowAirportUpgradePopUp", false);
  Declare<UISignals::ShowAvatarSelectionPopUp>(bus, "UISignals.ShowAvatarSelectionPopUp", false);
  Declare<UISignals::ShowNoConnectionSignal>(bus, "UISignals.ShowNoConnectionSignal", false);
  Declare<UISignals::ShowHintPopUp>(bus, "UISignals.ShowHintPopUp", false);
  Declare<UISignals::ShowAppEvaluationPopUp>(bus, "UISignals.ShowAppEvaluationPopUp", false);
  Declare<UISignals::ReCenterMapSelectionSignal>(bus, "UISignals.ReCenterMapSelectionSignal", false);
  Declare<UISignals::ShowRedeemVoucherPopUp>(bus, "UISignals.ShowRedeemVoucherPopUp", false);
  Declare<UISignals::ShowSelectItemInfoPopUp>(bus, "UISignals.ShowSelectItemInfoPopUp", false);
  Declare<UISignals::ShowAirportUpgradeDetailPopUp>(bus, "UISignals.ShowAirportUpgradeDetailPopUp", false);
  Declare<UISignals::ShowAddFriendPopUp>(bus, "UISignals.ShowAddFriendPopUp", false);
  // The last four UI signals are optional again, so code that fires them need not have a listener
  // in place.
  Declare<UISignals::PlayPurchaseSuccessEffect>(bus, "UISignals.PlayPurchaseSuccessEffect", true);
  Declare<UISignals::TriggerInventoryItemSelectionSignal>(bus, "UISignals.TriggerInventoryItemSelectionSignal", true);
  Declare<UISignals::OnInventoryItemSelectionSignal>(bus, "UISignals.OnInventoryItemSelectionSignal", true);
  Declare<UISignals::CancelInventoryItemSelectionSignal>(bus, "UISignals.CancelInventoryItemSelectionSignal", true);
  Declare<BackendSignals::PlayerAuthenticated>(bus, "BackendSignals.PlayerAuthenticated", true);
  Declare<BackendSignals::CurrencyUpdate>(bus, "BackendSignals.CurrencyUpdate", false);
  Declare<BackendSignals::ReloadLeaderboard>(bus, "BackendSignals.ReloadLeaderboard", false);
  // The request and its result differ on purpose of use: the request is declared as needing a
  // subscriber, while InventoryUpdateResult may arrive with nobody listening.
  Declare<BackendSignals::InventoryUpdateRequest>(bus, "BackendSignals.InventoryUpdateRequest", false);
  Declare<BackendSignals::InventoryUpdateResult>(bus, "BackendSignals.InventoryUpdateResult", true);
  // This compiles with PlayerData only forward-declared, because the signal holds a reference to
  // it and typeid needs just the signal type itself to be complete.
  Declare<BackendSignals::PlayerDataUpdateResult>(bus, "BackendSignals.PlayerDataUpdateResult", true);
  Declare<BackendSignals::ItemCatalogLoaded>(bus, "BackendSignals.ItemCatalogLoaded", true);
  Declare<AchievementSignals::TotalStarsChangedSignal>(bus, "AchievementSignals.TotalStarsChangedSignal", false);
  Declare<AchievementSignals::BuildingUpgradedSignal>(bus, "AchievementSignals.BuildingUpgradedSignal", false);
  Declare<AchievementSignals::ItemsConsumedSignal>(bus, "AchievementSignals.ItemsConsumedSignal", false);
  // Failure and success of a load are separate types, so code waiting for a store to finish
  // loading has to subscribe to both.
  Declare<ShopSignals::StoreLoadFailed>(bus, "ShopSignals.StoreLoadFailed", false);
  Declare<ShopSignals::StoreLoadSucceeded>(bus, "ShopSignals.StoreLoadSucceeded", false);
  Declare<ShopSignals::StorePurchaseFailed>(bus, "ShopSignals.StorePurchaseFailed", false);
  Declare<ShopSignals::StorePurchaseSucceeded>(bus, "ShopSignals.StorePurchaseSucceeded", false);
  Declare<ShopSignals::StorePurchaseCancelled>(bus, "ShopSignals.StorePurchaseCancelled", false);
  Declare<ShopSignals::StorePurchaseStarted>(bus, "ShopSignals.StorePurchaseStarted", false);
  Declare<ShopSignals::StorePurchaseFinished>(bus, "ShopSignals.StorePurchaseFinished", false);
  Declare<TutorialSignals::TutorialFailed>(bus, "TutorialSignals.TutorialFailed", true);
  // The outer struct is PreferencesSignal, singular unlike the other groups, and the text follows
  // that spelling. Its nested AudioType is payload, not a signal, and so has no entry.
  Declare<PreferencesSignal::PreferencesChanged>(bus, "PreferencesSignal.PreferencesChanged", true);
}

}  // namespace SignalCatalogue
