/*
 * Offers an advert or a gem purchase to a player short of energy. ShowAdvert and Buy only start
 * things; the outcome comes back as a bus signal, and its handler runs the callback, closes the
 * pop-up or frees the button. Handlers compare the placement or product id, because signals for
 * others can arrive too. The callback also decides whether the buy button is shown.
 */
#include "ui/popups/EnergyPopUIPresenter.h"

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "signals/UISignals.h"

void EnergyPopUIPresenter::ReadFields(engine::FieldReader& fields) {
  PopUpPresenter::ReadFields(fields);
  fields.Read("placementId", placementId);
  fields.Ref("advertButton", advertButton);
  fields.Ref("buyButton", buyButton);
  fields.Ref("priceText", priceText);
}

void EnergyPopUIPresenter::Inject(engine::Container& container) {
  PopUpPresenter::Inject(container);
  adsProvider_ = &container.Resolve<GenericSystems::Ads::IAdsProvider>();
  inventory_ = &container.Resolve<IInventoryService>();
  catalog_ = &container.Resolve<ICatalogService>();
  shop_ = &container.Resolve<IShopController>();
}

void EnergyPopUIPresenter::Awake() {
  PopUpPresenter::Awake();
  // Hides the buy button until a callback arrives. Callers must use Setup after Awake, since a
  // callback given earlier is dropped here.
  Setup(nullptr);
  // The services used below are null until injection.
  if (!Injected()) return;
  connections_.push_back(signalBus_->Connect(this, &EnergyPopUIPresenter::OnAdsPlacementIsReady));
  connections_.push_back(signalBus_->Connect(this, &EnergyPopUIPresenter::OnAdsPlacementFinished));
  connections_.push_back(signalBus_->Connect(this, &EnergyPopUIPresenter::OnAdsPlacementFailed));
  connections_.push_back(signalBus_->Connect(this, &EnergyPopUIPresenter::OnStorePurchaseSucceeded));
  connections_.push_back(signalBus_->Connect(this, &EnergyPopUIPresenter::OnStorePurchaseFailed));
  connections_.push_back(signalBus_->Connect(this, &EnergyPopUIPresenter::OnStorePurchaseCancelled));
  connections_.push_back(signalBus_->Connect(this, &EnergyPopUIPresenter::OnStoreLoadSucceeded));
  // Covers a placement that became ready before the handlers were connected.
  SetAdvertUsable(adsProvider_->IsReady(placementId));
  ShowPrice();
}

ShopProduct EnergyPopUIPresenter::PayToPlay() const {
  const IShopStore* store = shop_->GetStore(StoreId::ItemStore);
  // Callers get a null product, not a null pointer, while the store is missing; Buy tests for it
  // with IsNull.
  return store ? store->GetProductById(PayToPlayProduct) : ShopProduct::NULL_PRODUCT();
}

void EnergyPopUIPresenter::ShowPrice() {
  if (priceText) priceText->SetText(PayToPlay().LocalizedPrice);
}

void EnergyPopUIPresenter::OnStoreLoadSucceeded(const ShopSignals::StoreLoadSucceeded& signal) {
  if (signal.Id == StoreId::ItemStore) ShowPrice();
}

void EnergyPopUIPresenter::Setup(std::function<void()> onEnergy) {
  callback = std::move(onEnergy);
  if (buyButton) buyButton->Object().SetActive(static_cast<bool>(callback));
}

int EnergyPopUIPresenter::PayToPlayPrice() const {
  const CatalogItem* item = catalog_->GetCatalogItembyId(PayToPlayProduct);
  // A price of 0 lets Buy pass its gem check and go on to the product lookup.
  if (!item) return 0;
  auto price = item->VirtualCurrencyPrices.find("GM");
  return price == item->VirtualCurrencyPrices.end() ? 0 : static_cast<int>(price->second);
}

void EnergyPopUIPresenter::ShowAdvert() {
  if (IsClosing()) return;
  // Disabled before the advert starts, so a second press cannot request another one.
  // OnAdsPlacementIsReady can enable it again.
  SetAdvertUsable(false);
  adsProvider_->Show(placementId);
}

void EnergyPopUIPresenter::Buy() {
  if (IsClosing() || !callback) return;
  // Having exactly the price is enough: at a price of 50, 50 gems buy and 49 open the gem store.
  // The buy button stays usable there, so the player can return and try again.
  if (inventory_->GetCurrencyValue(CurrencyType::Gem) < PayToPlayPrice()) {
    signalBus_->Fire(UISignals::ShowShopPopUp(StoreId::GemStore, false));
    return;
  }
  const ShopProduct product = PayToPlay();
  if (product.IsNull()) {
    // Only a purchase that starts ends in a signal that frees the button again.
    engine::Log::Warning(std::string("Product ") + PayToPlayProduct + " is not in the item store (not loaded)");
    return;
  }
  // This must come before Purchase: if a failure were signalled during that call, disabling
  // afterwards would undo the handler's SetBuyUsable(true) and leave the button stuck.
  SetBuyUsable(false);
  shop_->Purchase(product);
}

void EnergyPopUIPresenter::OnAdsPlacementIsReady(const AdsSignals::AdsPlacementIsReady& signal) {
  // The remaining energy adverts are checked here because a ready placement alone does not entitle
  // the player to another one.
  if (signal.PlacementId != placementId || IsClosing()) return;
  SetAdvertUsable(inventory_->GetCurrencyValue(CurrencyType::EnergyAds) > 0);
}

void EnergyPopUIPresenter::OnAdsPlacementFinished(const AdsSignals::AdsPlacementFinished& signal) {
  if (signal.PlacementId != placementId || IsClosing()) return;
  // The energy is added before the callback, as the level start waiting there needs it.
  inventory_->IncreaseEnergyWithAd();
  if (callback) callback();
  Close();
}

void EnergyPopUIPresenter::OnAdsPlacementFailed(const AdsSignals::AdsPlacementFailed& signal) {
  if (signal.PlacementId != placementId || IsClosing()) return;
  SetAdvertUsable(false);
  Close();
}

void EnergyPopUIPresenter::OnStorePurchaseSucceeded(const ShopSignals::StorePurchaseSucceeded& signal) {
  // Unlike the finished advert, a purchase adds no energy to the inventory here; it only runs the
  // callback.
  if (signal.Product.Id != PayToPlayProduct || IsClosing()) return;
  if (callback) callback();
  Close();
}

void EnergyPopUIPresenter::OnStorePurchaseFailed(const ShopSignals::StorePurchaseFailed& signal) {
  // Undoes the disabling in Buy. Other products are ignored, since their outcome says nothing
  // about this purchase.
  if (signal.Product.Id == PayToPlayProduct) SetBuyUsable(true);
}

void EnergyPopUIPresenter::OnStorePurchaseCancelled(const ShopSignals::StorePurchaseCancelled& signal) {
  if (signal.Product.Id == PayToPlayProduct) SetBuyUsable(true);
}

void EnergyPopUIPresenter::SetAdvertUsable(bool usable) {
  if (advertButton) advertButton->SetInteractable(usable);
}

void EnergyPopUIPresenter::SetBuyUsable(bool usable) {
  if (buyButton) buyButton->SetInteractable(usable);
}
