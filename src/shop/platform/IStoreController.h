// IStoreController: what the in-app purchase service hands its listener once
// it is initialised: the products it found and the way to buy them.
#pragma once

#include <string>
#include <vector>

#include "shop/platform/InAppPurchaseTypes.h"

namespace GenericSystems::Shop {

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  // One per registered definition, in registration order.
  virtual const std::vector<PlatformProduct>& Products() const = 0;
  virtual const PlatformProduct* WithId(const std::string& productId) const = 0;
  // The answer comes later, on the main thread: ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Finishes a purchase that ProcessPurchase left pending; unknown ids are ignored.
  virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

}  // namespace GenericSystems::Shop
