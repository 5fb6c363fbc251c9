// EnergyPopUIPresenter: offered when a level needs energy the player has not
// got. An advert buys one energy; gems buy one level (the item store's
// product "400"), which is offered only when the pop-up was given a callback
// (the level start waiting for the energy). It grows from nothing to 1.2
// times its size as it opens.
//
// Advert button: usable on opening when the placement is ready; when the
// placement becomes ready later, only while adverts for energy are left
// (EnergyAds). Pressed, it is disabled and the advert shows. A finished
// advert adds the energy, runs the callback and closes the pop-up; a failed
// one closes it without either.
//
// Buy button: shows the price text of the item store's product "400" (once
// that store has loaded). With fewer gems than the "GM" price of catalogue
// item "400" it opens the gem store over this pop-up; otherwise it is
// disabled and the shop controller buys the product. A successful purchase
// of "400" runs the callback and closes; a failed or cancelled one makes the
// button usable again. While the item store has no such product nothing is
// bought, and the button stays usable.
//
// Template fields: `placementId` (default "Test"), `advertButton`,
// `buyButton` (Buttons), `priceText` (Text).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/IAdsProvider.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/util/ScopedConnection.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "shop/IShopController.h"
#include "signals/AdsSignals.h"
#include "signals/ShopSignals.h"
#include "ui/popups/PopUpPresenter.h"

class EnergyPopUIPresenter final : public PopUpPresenter {
 public:
  static constexpr float EntryScale = 1.2f;
  static constexpr const char* PayToPlayProduct = "400";

  EnergyPopUIPresenter() : PopUpPresenter(PopUpEntry::ScaleAndFadeIn, EntryScale) {}

  // `callback` (may be empty) runs once energy was bought or earned.
  void Setup(std::function<void()> callback);
  void ShowAdvert();
  void Buy();

  const std::string& PlacementId() const { return placementId; }
  engine::Button* AdvertButton() const { return advertButton; }
  engine::Button* BuyButton() const { return buyButton; }
  // The gems one level costs: the "GM" price of catalogue item "400", 0 without one.
  int PayToPlayPrice() const;

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;

 private:
  void OnAdsPlacementIsReady(const AdsSignals::AdsPlacementIsReady& signal);
  void OnAdsPlacementFinished(const AdsSignals::AdsPlacementFinished& signal);
  void OnAdsPlacementFailed(const AdsSignals::AdsPlacementFailed& signal);
  void OnStorePurchaseSucceeded(const ShopSignals::StorePurchaseSucceeded& signal);
  void OnStorePurchaseFailed(const ShopSignals::StorePurchaseFailed& signal);
  void OnStorePurchaseCancelled(const ShopSignals::StorePurchaseCancelled& signal);
  void OnStoreLoadSucceeded(const ShopSignals::StoreLoadSucceeded& signal);
  // The item store's product "400"; ShopProduct::NULL_PRODUCT() until it has loaded.
  ShopProduct PayToPlay() const;
  void ShowPrice();
  void SetAdvertUsable(bool usable);
  void SetBuyUsable(bool usable);

  GenericSystems::Ads::IAdsProvider* adsProvider_ = nullptr;
  IInventoryService* inventory_ = nullptr;
  ICatalogService* catalog_ = nullptr;
  IShopController* shop_ = nullptr;
  std::string placementId = "Test";
  engine::Button* advertButton = nullptr;
  engine::Button* buyButton = nullptr;
  engine::Text* priceText = nullptr;
  std::function<void()> callback;
  std::vector<engine::ScopedConnection> connections_;
};
