// The shop on the player services of the real embedded backend (seed content
// copied to a temporary directory), the simulated platform store on the
// content's product table with its ledger in the same directory, and the
// pending receipts in the fixture's preferences. Signals are recorded with
// Record<S>().
#pragma once

#include <memory>
#include <string>

#include "services/ServicesFixture.h"
#include "shop/PendingReceipts.h"
#include "shop/ShopController.h"
#include "shop/ShopStoreFactory.h"
#include "shop/platform/ProductTable.h"
#include "shop/platform/SimulatedInAppPurchaseService.h"
#include "shop/platform/SimulatedStoreLedger.h"

namespace shoptest {

using GenericSystems::Shop::SimulatedInAppPurchaseSettings;
using GenericSystems::Shop::SimulatedPurchaseOutcome;

inline const std::filesystem::path ContentProductTable =
    std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content" / "Shop" / "products.json";

class ShopFixture : public servicestest::ServicesFixture {
 protected:
  ShopFixture() : signer(servicestest::ReceiptKeyText), productTable(ContentProductTable) {}
  ~ShopFixture() override { StopShop(); }

  // Takes effect with the next StartShop.
  void SetProductTable(const std::string& text) {
    productTable = directory.Path() / "products.json";
    std::ofstream(productTable) << text;
  }

  void SetStoreListing(const std::string& storeId, const nlohmann::json& items) {
    const auto file = contentDirectory / "stores.json";
    nlohmann::json stores = nlohmann::json::parse(std::ifstream(file));
    for (auto& store : stores["stores"]) {
      if (store["storeId"] == storeId) store["items"] = items;
    }
    std::ofstream(file) << stores.dump();
  }

  void StartShop() {
    StopShop();
    ledger = std::make_unique<GenericSystems::Shop::SimulatedStoreLedger>(directory.Path() / "purchase-store.json");
    purchaseService = std::make_unique<GenericSystems::Shop::SimulatedInAppPurchaseService>(
        loop, GenericSystems::Shop::ProductTable::Load(productTable), signer, *ledger, purchaseSettings);
    pendingReceipts = std::make_unique<PendingReceipts>(preferences);
    factory = std::make_unique<ShopStoreFactory>(ShopStoreServices{*bus, *backend, *catalog, localization},
                                                 *purchaseService, *pendingReceipts);
    shop = std::make_unique<ShopController>(*bus, *factory);
  }

  // As the boot state does: logged in, player data there, every store loading.
  void StartGameWithShop() {
    StopShop();
    StartAndLogIn();
    StartShop();
    shop->PreloadAll();
    Frames(purchaseSettings.answerFrames + 3);
  }

  // Enough frames for the platform's answer and the backend's.
  void AnswerFrames() { Frames(purchaseSettings.answerFrames + 3); }

  // Before the services go: the shop holds on to them.
  void StopShop() {
    shop.reset();
    factory.reset();
    pendingReceipts.reset();
    purchaseService.reset();
    ledger.reset();
  }

  // The balances the backend keeps, read beside the running game.
  std::map<std::string, int> StoredWallet() {
    std::map<std::string, int> wallet;
    BeforeStart([&](BackendRules& rules, const std::string& ticket) {
      wallet = rules.GetUserInventory(ticket, {}).Value->VirtualCurrency;
    });
    return wallet;
  }
  int Stored(const std::string& currency) { return StoredWallet().at(currency); }

  ShopProduct Product(StoreId store, const std::string& id) {
    EXPECT_NE(shop->GetStore(store), nullptr);
    return shop->GetStore(store)->GetProductById(id);
  }

  ReceiptSigner signer;
  std::filesystem::path productTable;
  SimulatedInAppPurchaseSettings purchaseSettings;
  std::unique_ptr<GenericSystems::Shop::SimulatedStoreLedger> ledger;
  std::unique_ptr<GenericSystems::Shop::SimulatedInAppPurchaseService> purchaseService;
  std::unique_ptr<PendingReceipts> pendingReceipts;
  std::unique_ptr<ShopStoreFactory> factory;
  std::unique_ptr<ShopController> shop;
};

}  // namespace shoptest
