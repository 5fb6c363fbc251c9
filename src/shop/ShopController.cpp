/*
 * Routes shop requests to the store that owns them and closes every purchase with a single
 * finished signal. The stores report outcomes on the signal bus rather than to the caller, so this
 * class subscribes to the three outcome signals and translates each one. Purchase itself fires the
 * same failure signal for a store that is not ready, which sends refusals down the same path as
 * real outcomes.
 */
#include "shop/ShopController.h"

#include "engine/log/Log.h"

namespace {

std::map<StoreId, std::unique_ptr<IShopStore>> MakeStores(const ShopStoreFactory& factory) {
  std::map<StoreId, std::unique_ptr<IShopStore>> stores;
  for (StoreId id : {StoreId::GemStore, StoreId::AirCoinStore, StoreId::ItemStore})
    stores.emplace(id, factory.Create(id));
  return stores;
}

}  // namespace

ShopController::ShopController(ISignalBus& signalBus, const ShopStoreFactory& factory)
    : signalBus_(signalBus), stores_(MakeStores(factory)) {
  // Subscribed after stores_ is filled, as members are initialised before the constructor body
  // runs.
  signalBus_.Subscribe<ShopSignals::StorePurchaseSucceeded>(this, &ShopController::OnPurchaseSucceeded);
  signalBus_.Subscribe<ShopSignals::StorePurchaseFailed>(this, &ShopController::OnPurchaseFailed);
  signalBus_.Subscribe<ShopSignals::StorePurchaseCancelled>(this, &ShopController::OnPurchaseCancelled);
}

ShopController::~ShopController() {
  // The bus is only referenced and may outlive this object, so the handlers must be withdrawn
  // before it goes.
  signalBus_.TryUnsubscribe<ShopSignals::StorePurchaseSucceeded>(this, &ShopController::OnPurchaseSucceeded);
  signalBus_.TryUnsubscribe<ShopSignals::StorePurchaseFailed>(this, &ShopController::OnPurchaseFailed);
  signalBus_.TryUnsubscribe<ShopSignals::StorePurchaseCancelled>(this, &ShopController::OnPurchaseCancelled);
}

IShopStore* ShopController::GetStore(StoreId storeId) const {
  auto it = stores_.find(storeId);
  // The controller keeps ownership. The map is const, so the pointer stays valid for as long as
  // the controller lives.
  return it == stores_.end() ? nullptr : it->second.get();
}

void ShopController::PreloadAll() {
  for (const auto& [id, store] : stores_) store->Load();
}

void ShopController::Load(StoreId storeId) {
  if (IShopStore* store = GetStore(storeId)) {
    store->Load();
  } else {
    engine::Log::Warning("There is no store " + std::to_string(static_cast<int>(storeId)) + " to load");
  }
}

bool ShopController::IsLoaded(StoreId storeId) const {
  const IShopStore* store = GetStore(storeId);
  // A missing store counts as not loaded, which lets Purchase use GetStore without a null check of
  // its own.
  return store && store->IsLoaded();
}

void ShopController::Purchase(const ShopProduct& product) {
  if (!IsLoaded(product.StoreId)) {
    // Reaches OnPurchaseFailed below, which fires the finished signal; firing that here as well
    // would finish the purchase twice. No started signal comes before this refusal.
    signalBus_.Fire(ShopSignals::StorePurchaseFailed(product, ShopNotLoaded, std::nullopt));
    return;
  }
  // Fired before the store is asked, because a store can refuse during the call, as GemStore does
  // for an unavailable product, and the start would then follow the finish.
  signalBus_.Fire(ShopSignals::StorePurchaseStarted(product));
  GetStore(product.StoreId)->Purchase(product);
}

// Also runs when GemStore credits a receipt from an earlier session, so a finished signal can
// arrive without a started one in this run.
void ShopController::OnPurchaseSucceeded(const ShopSignals::StorePurchaseSucceeded& signal) {
  signalBus_.Fire(ShopSignals::StorePurchaseFinished(signal.Product, StorePurchaseState::Succeeded));
}

void ShopController::OnPurchaseFailed(const ShopSignals::StorePurchaseFailed& signal) {
  signalBus_.Fire(ShopSignals::StorePurchaseFinished(signal.Product, StorePurchaseState::Failed));
}

void ShopController::OnPurchaseCancelled(const ShopSignals::StorePurchaseCancelled& signal) {
  signalBus_.Fire(ShopSignals::StorePurchaseFinished(signal.Product, StorePurchaseState::Cancelled));
}
