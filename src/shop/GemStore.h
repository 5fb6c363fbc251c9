// GemStore: the gem packs, sold for real money through the platform's in-app
// purchase service (backend store "0"); it is the service's listener.
//
// Building registers every listed item with the platform as a consumable
// and initialises it; the products take their price texts from the
// platform's products. A completed platform purchase is kept on the device
// (PendingReceipts) before the platform is told it is complete, then
// credited on the backend with its receipt. A receipt whose credit did not
// come back (the game was closed, the backend was unreachable) stays pending
// and is credited when the store is next initialised; the backend credits
// each transaction once, so a purchase never pays twice.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "shop/AShopStore.h"
#include "shop/PendingReceipts.h"
#include "shop/platform/IInAppPurchaseService.h"

class GemStore final : public AShopStore, public GenericSystems::Shop::IInAppPurchaseListener {
 public:
  GemStore(const ShopStoreServices& services, GenericSystems::Shop::IInAppPurchaseService& purchaseService,
           PendingReceipts& pendingReceipts);

  // Loaded when the platform is initialised and there is at least one product.
  bool IsLoaded() const override { return controller_ && !products_.empty(); }
  const std::vector<ShopProduct>& Products() const override { return products_; }
  void Build() override;
  void Purchase(const ShopProduct& product) override;

  void OnInitialized(GenericSystems::Shop::IStoreController& controller) override;
  void OnInitializeFailed(GenericSystems::Shop::InitializationFailureReason reason) override;
  GenericSystems::Shop::PurchaseProcessingResult ProcessPurchase(
      const GenericSystems::Shop::PlatformPurchase& purchase) override;
  void OnPurchaseFailed(const GenericSystems::Shop::PlatformProduct& product,
                        GenericSystems::Shop::PurchaseFailureReason reason) override;

 private:
  void BuildProducts();
  // `earlierSession`: a receipt kept from an earlier run; nobody waits for
  // its outcome, so only a success is signalled (the gems reach the wallet).
  void Credit(const PlatformReceipt& receipt, bool earlierSession);
  void Settle(const PlatformReceipt& receipt);

  GenericSystems::Shop::IInAppPurchaseService& purchaseService_;
  PendingReceipts& pendingReceipts_;
  GenericSystems::Shop::IStoreController* controller_ = nullptr;
  std::vector<ShopProduct> products_;
  std::set<std::string> crediting_;  // transactions whose credit is under way
};
