// The records the in-app purchase service and the game exchange: product
// definitions the game registers, the products the platform knows, why an
// initialisation or a purchase failed, and a completed purchase with its
// receipt.
#pragma once

#include <string>
#include <string_view>

#include "backend/BackendRequests.h"

namespace GenericSystems::Shop {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

// A product as the platform sells it, priced in the player's currency.
struct PlatformProduct {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::string localizedPriceString;  // "$1.99"
  std::string isoCurrencyCode;       // "USD"
  bool availableToPurchase = false;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

// Reasons are written by their names ("NoProductsAvailable").
std::string_view ToString(InitializationFailureReason reason);
std::string_view ToString(PurchaseFailureReason reason);

// A purchase the player has paid for. The platform keeps it until the game
// answers that it is complete, and hands an unfinished one over again at the
// next initialisation.
struct PlatformPurchase {
  PlatformProduct product;
  PlatformReceipt receipt;  // signed by the platform; the backend credits it once
};

enum class PurchaseProcessingResult { Complete, Pending };

}  // namespace GenericSystems::Shop
