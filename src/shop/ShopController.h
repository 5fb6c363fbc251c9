// ShopController: owns the three stores (made once, in StoreId order),
// loads them, refuses a purchase from a store that is not loaded ("Shop not
// loaded!") and turns each store's outcome (succeeded, failed, cancelled)
// into one ShopSignals::StorePurchaseFinished.
#pragma once

#include <map>
#include <memory>

#include "shop/IShopController.h"
#include "shop/ShopStoreFactory.h"
#include "signals/ISignalBus.h"
#include "signals/ShopSignals.h"

class ShopController final : public IShopController {
 public:
  static constexpr const char* ShopNotLoaded = "Shop not loaded!";

  ShopController(ISignalBus& signalBus, const ShopStoreFactory& factory);
  ~ShopController() override;
  ShopController(const ShopController&) = delete;
  ShopController& operator=(const ShopController&) = delete;

  IShopStore* GetStore(StoreId storeId) const override;
  void PreloadAll() override;
  void Load(StoreId storeId) override;
  bool IsLoaded(StoreId storeId) const override;
  void Purchase(const ShopProduct& product) override;

 private:
  void OnPurchaseSucceeded(const ShopSignals::StorePurchaseSucceeded& signal);
  void OnPurchaseFailed(const ShopSignals::StorePurchaseFailed& signal);
  void OnPurchaseCancelled(const ShopSignals::StorePurchaseCancelled& signal);

  ISignalBus& signalBus_;
  const std::map<StoreId, std::unique_ptr<IShopStore>> stores_;
};
