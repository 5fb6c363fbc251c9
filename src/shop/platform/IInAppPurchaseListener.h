// IInAppPurchaseListener: how the in-app purchase service reports to the
// game, always on the main thread and never inside the call that caused it.
#pragma once

#include "shop/platform/IStoreController.h"
#include "shop/platform/InAppPurchaseTypes.h"

namespace GenericSystems::Shop {

class IInAppPurchaseListener {
 public:
  virtual ~IInAppPurchaseListener() = default;
  // The controller lives as long as the service.
  virtual void OnInitialized(IStoreController& controller) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  // Complete: the platform forgets the purchase. Pending: it keeps it until
  // ConfirmPendingPurchase, and hands it over again at the next initialisation.
  virtual PurchaseProcessingResult ProcessPurchase(const PlatformPurchase& purchase) = 0;
  virtual void OnPurchaseFailed(const PlatformProduct& product, PurchaseFailureReason reason) = 0;
};

}  // namespace GenericSystems::Shop
