// SimulatedInAppPurchaseService: an in-app purchase service of our own that
// behaves like a platform's. It sells the products of its product table at
// the table's price texts, answers an initialisation and every purchase a
// fixed number of frames later (engine time, so runs and replays are exact),
// and signs each completed purchase with the key the backend checks
// receipts with. What a purchase ends in (completed, cancelled by the
// player, declined) is a setting; tests and scripts may queue the outcomes
// of the next purchases.
//
// Initialisation fails with PurchasingUnavailable when the service is set
// unavailable, and with NoProductsAvailable when none of the registered
// products is in the table (also when the table was refused). A purchase of a
// product that is unknown or not available fails with ProductUnavailable.
// Purchases the game leaves pending stay in the ledger and are handed over
// again at the next initialisation, also after a restart.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ReceiptSigner.h"
#include "engine/frame/FrameLoop.h"
#include "shop/platform/IInAppPurchaseService.h"
#include "shop/platform/IStoreController.h"
#include "shop/platform/ProductTable.h"
#include "shop/platform/SimulatedStoreLedger.h"

namespace GenericSystems::Shop {

enum class SimulatedPurchaseOutcome { Complete, Cancel, Fail };

// "complete", "cancel" or "fail"; none for anything else.
std::optional<SimulatedPurchaseOutcome> ParsePurchaseOutcome(std::string_view text);

struct SimulatedInAppPurchaseSettings {
  int answerFrames = 10;  // frames from a call to the store's answer
  bool available = true;  // false: every initialisation fails (PurchasingUnavailable)
  SimulatedPurchaseOutcome purchaseOutcome = SimulatedPurchaseOutcome::Complete;  // unless one was queued
};

class SimulatedInAppPurchaseService final : public IInAppPurchaseService, public IStoreController {
 public:
  SimulatedInAppPurchaseService(engine::FrameLoop& loop, ProductTable table, const ReceiptSigner& signer,
                                SimulatedStoreLedger& ledger, SimulatedInAppPurchaseSettings settings = {});
  ~SimulatedInAppPurchaseService() override;
  SimulatedInAppPurchaseService(const SimulatedInAppPurchaseService&) = delete;
  SimulatedInAppPurchaseService& operator=(const SimulatedInAppPurchaseService&) = delete;

  void Initialize(IInAppPurchaseListener& listener, std::vector<ProductDefinition> products) override;

  const std::vector<PlatformProduct>& Products() const override { return products_; }
  const PlatformProduct* WithId(const std::string& productId) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& transactionId) override;

  // The next purchase started ends so, before the settings' outcome; several
  // queued outcomes serve the next purchases in order.
  void QueuePurchaseOutcome(SimulatedPurchaseOutcome outcome) { queuedOutcomes_.push_back(outcome); }
  void SetAvailable(bool available) { settings_.available = available; }
  bool IsInitialized() const { return initialized_; }

 private:
  struct Scheduled {
    std::uint64_t dueFrame;
    std::function<void()> work;
  };
  void Schedule(std::function<void()> work);
  void OnFrame();
  void AnswerInitialization(const std::vector<ProductDefinition>& definitions);
  void AnswerPurchase(const std::string& productId, SimulatedPurchaseOutcome outcome);
  void HandOver(const PlatformPurchase& purchase);

  engine::FrameLoop& loop_;
  ProductTable table_;
  const ReceiptSigner& signer_;
  SimulatedStoreLedger& ledger_;
  SimulatedInAppPurchaseSettings settings_;
  engine::FrameLoop::CallbackId frameCallback_ = 0;

  IInAppPurchaseListener* listener_ = nullptr;
  std::uint64_t initializations_ = 0;  // only the latest initialisation is answered
  bool initialized_ = false;
  std::vector<PlatformProduct> products_;
  std::deque<SimulatedPurchaseOutcome> queuedOutcomes_;
  std::vector<Scheduled> scheduled_;
};

}  // namespace GenericSystems::Shop
