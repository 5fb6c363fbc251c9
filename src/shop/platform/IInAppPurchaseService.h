// IInAppPurchaseService: the platform's in-app purchase service as the game
// sees it. Initialize registers the products and names the listener; the
// service answers it later with OnInitialized or OnInitializeFailed. It may
// be called again, after a failure or to register other products.
#pragma once

#include <vector>

#include "shop/platform/IInAppPurchaseListener.h"
#include "shop/platform/InAppPurchaseTypes.h"

namespace GenericSystems::Shop {

class IInAppPurchaseService {
 public:
  virtual ~IInAppPurchaseService() = default;
  virtual void Initialize(IInAppPurchaseListener& listener, std::vector<ProductDefinition> products) = 0;
};

}  // namespace GenericSystems::Shop
