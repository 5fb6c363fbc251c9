// ShopSignals: store loading and purchases.
#pragma once

#include <optional>
#include <string>

#include "signals/values/BackendError.h"
#include "signals/values/ShopProduct.h"
#include "signals/values/StoreId.h"

struct ShopSignals {
  struct StoreLoadFailed {
    // The error message is accepted for the log at the sender; it is not kept.
    StoreLoadFailed(StoreId id, const std::string& /*errorMessage*/) : Id(id) {}
    StoreId Id;
  };
  struct StoreLoadSucceeded {
    explicit StoreLoadSucceeded(StoreId id) : Id(id) {}
    StoreId Id;
  };
  // The purchase signals own their ShopProduct, taken by value and moved in, so a handler can
  // still read it if the store's product list is rebuilt during the delivery.
  struct StorePurchaseFailed {
    StorePurchaseFailed(ShopProduct product, std::string errorMessage, std::optional<::BackendError> backendError)
        : Product(std::move(product)), ErrorMessage(std::move(errorMessage)), BackendError(std::move(backendError)) {}
    ShopProduct Product;
    std::string ErrorMessage;
    // The leading :: is needed because the member has the same name as the global type and would
    // hide it inside this struct.
    std::optional<::BackendError> BackendError;  // none for platform failures
  };
  struct StorePurchaseSucceeded {
    explicit StorePurchaseSucceeded(ShopProduct product) : Product(std::move(product)) {}
    ShopProduct Product;
  };
  struct StorePurchaseCancelled {
    explicit StorePurchaseCancelled(ShopProduct product) : Product(std::move(product)) {}
    ShopProduct Product;
  };
  struct StorePurchaseStarted {
    explicit StorePurchaseStarted(ShopProduct product) : Product(std::move(product)) {}
    ShopProduct Product;
  };
  // State travels with the product so that one handler can branch on it. Routing is by exact type,
  // so a handler of this signal receives none of the other purchase signals.
  struct StorePurchaseFinished {
    StorePurchaseFinished(ShopProduct product, StorePurchaseState state) : Product(std::move(product)), State(state) {}
    ShopProduct Product;
    StorePurchaseState State;
  };
};
