/*
 * Turns the chosen tab into a list of product rows. A tab change either builds the store at once
 * or asks the shop controller to load it, in which case the success signal leads to the same
 * build. The build is a routine that may wait for pictures, so a new one stops the old, and code
 * after a wait checks that the screen still exists. Rows are borrowed from a pool and go back to
 * it before the next build.
 */
#include "ui/shop/ShopUIPresenter.h"

#include <algorithm>

#include "assets/IAssetProvider.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "loading/ILoadingOverlayProvider.h"
#include "shop/IShopController.h"
#include "signals/ISignalBus.h"
#include "ui/shop/ShopPacks.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void ShopUIPresenter::ReadFields(engine::FieldReader& f) {
  f.Ref("gemsToggle", gemsToggle);
  f.Ref("coinsToggle", coinsToggle);
  f.Ref("itemsToggle", itemsToggle);
  f.Ref("content", content);
  f.Ref("loading", loading);
  f.Ref("effects", effects);
  f.Ref("pool", pool);
  f.Asset("widgetPrefab", widgetPrefab);
  float x = 0.0f;
  // The optional is set only when the template has the field; otherwise it stays empty, which
  // stands for flying straight up.
  if (f.Read("gemCounterX", x)) gemCounterX = x;
  if (f.Read("coinCounterX", x)) coinCounterX = x;
}

void ShopUIPresenter::Inject(engine::Container& container) {
  container_ = &container;
  signalBus_ = &container.Resolve<ISignalBus>();
  shop_ = &container.Resolve<IShopController>();
  assets_ = &container.Resolve<IAssetProvider>();
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
  loadingOverlay_ = &container.Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>();
}

void ShopUIPresenter::Awake() {
  if (!effects) effects = &Object();
  // The holder has to exist before the row pool below, which is given it by reference.
  if (!pool) {
    pool = &GetScene().CreateUIObject("Pool", &Object());
    pool->SetActive(false);
  }
  shopWidgetPool = std::make_unique<ShopWidget::Pool>(widgetPrefab, *pool, container_);
  ShowLoading(true);
  if (!signalBus_) return;  // not made by the game (no services to work with)
  connections_.push_back(signalBus_->Connect(this, &ShopUIPresenter::OnStoreLoadSucceeded));
  connections_.push_back(signalBus_->Connect(this, &ShopUIPresenter::OnStorePurchaseStarted));
  connections_.push_back(signalBus_->Connect(this, &ShopUIPresenter::OnStorePurchaseFinished));
  // Comes after the connections, so that a load that succeeds at once is still heard.
  TabChange();
}

void ShopUIPresenter::OnDestroy() {
  // The build stops first, so that it does not go on while its pictures are released.
  build_.Stop();
  if (assets_) assets_->ReleaseAssets(spritesLoaded);
  spritesLoaded.clear();
  connections_.clear();
}

StoreId ShopUIPresenter::ToggledStore() const {
  if (gemsToggle && gemsToggle->IsOn()) return StoreId::GemStore;
  if (coinsToggle && coinsToggle->IsOn()) return StoreId::AirCoinStore;
  if (itemsToggle && itemsToggle->IsOn()) return StoreId::ItemStore;
  return StoreId::None;
}

engine::Toggle* ShopUIPresenter::ToggleOf(StoreId store) const {
  switch (store) {
    case StoreId::GemStore:
      return gemsToggle;
    case StoreId::AirCoinStore:
      return coinsToggle;
    case StoreId::ItemStore:
      return itemsToggle;
    case StoreId::None:
      break;
  }
  return nullptr;
}

void ShopUIPresenter::TabChange() {
  if (!shop_) return;
  const StoreId store = ToggledStore();
  if (store == selectedStore) return;
  // Recorded before the load starts, since OnStoreLoadSucceeded builds only the selected store. A
  // load that ends after a switch to another tab is thereby ignored.
  selectedStore = store;
  if (shop_->IsLoaded(store)) {
    BuildStore(store);
  } else {
    ShowLoading(true);
    shop_->Load(store);
  }
}

void ShopUIPresenter::OnStoreLoadSucceeded(const ShopSignals::StoreLoadSucceeded& signal) {
  if (signal.Id == selectedStore) BuildStore(signal.Id);
}

// BuildStore disables the three tabs together, so the gem toggle alone tells whether a build is
// under way. Without a gem toggle there is no wait.
engine::Routine ShopUIPresenter::SelectStoreTab(StoreId tab) {
  engine::SceneObject* root = &Object();
  // The screen may go while this waits: its object tells, its presenter cannot.
  while (!root->IsDestroyed() && gemsToggle && !gemsToggle->interactable) co_await engine::NextFrame{};
  if (root->IsDestroyed()) co_return;
  if (engine::Toggle* toggle = ToggleOf(tab)) toggle->SetIsOn(true);
}

void ShopUIPresenter::BuildStore(StoreId store) {
  // A build under way (its store loaded again meanwhile) starts over.
  build_.Stop();
  // The tabs stay disabled until the routine's last step, which keeps tab presses from changing
  // the store halfway.
  SetTabsUsable(false);
  // The rows are returned and the list emptied together, so that no pointer is left to a row the
  // pool may hand out again.
  for (ShopWidget* widget : widgets) shopWidgetPool->Return(*widget);
  widgets.clear();
  build_ = routineRunner_->StartRoutine(BuildRoutine(store));
}

engine::Routine ShopUIPresenter::BuildRoutine(StoreId storeId) {
  // Taken before the wait, because afterwards the presenter itself may be gone and only the object
  // can be asked.
  engine::SceneObject* root = &Object();
  const IShopStore* store = shop_->GetStore(storeId);
  // A copy: the store may be built again while the pictures load.
  const std::vector<ShopProduct> products = store ? store->Products() : std::vector<ShopProduct>{};

  std::vector<std::string> addresses;
  bool missing = false;
  for (const ShopProduct& product : products) {
    const std::string& address = product.SpriteAddress;
    // Products without a picture and repeated addresses are left out: a, a, b and an empty one
    // give the list a, b.
    if (address.empty() || Contains(addresses, address)) continue;
    addresses.push_back(address);
    if (assets_->IsLoaded(address)) continue;
    missing = true;
    // Pictures that were loaded already are not noted, so OnDestroy releases just those this
    // screen asked for. The check keeps an address single across several builds.
    if (!Contains(spritesLoaded, address)) spritesLoaded.push_back(address);
  }
  // With all pictures loaded, the routine goes on without a wait and does not turn the indicator
  // on.
  if (missing) {
    ShowLoading(true);
    co_await assets_->LoadAssets(addresses);
    if (root->IsDestroyed()) co_return;
  }

  for (const ShopProduct& product : products) {
    if (product.IsIap && product.Id == PreRegisterPack) continue;
    ShopWidget* widget = content ? shopWidgetPool->Get(*content) : nullptr;
    // Without a list parent or a row from the pool, the product is skipped and the build still
    // reaches its end, where the tabs are enabled.
    if (!widget) continue;
    widget->Setup(product, effects, FlyToX(product));
    widgets.push_back(widget);
  }
  const auto best = ShopPacks::BestValue(products);
  // Set to true or false on each row, because a reused row may have shown another product before.
  for (ShopWidget* widget : widgets) widget->SetBestValue(best.contains(widget->Product().Id));

  ShowLoading(false);
  SetTabsUsable(true);
}

// An unset counter position comes back empty too, the same answer as for a product that is no gem
// or coin pack.
std::optional<float> ShopUIPresenter::FlyToX(const ShopProduct& product) const {
  const auto contents = ShopPacks::PackContents(product);
  if (!contents) return std::nullopt;
  if (contents->currency == "GM") return gemCounterX;
  if (contents->currency == "AC") return coinCounterX;
  return std::nullopt;
}

// The list and the indicator take turns: showing one hides the other.
void ShopUIPresenter::ShowLoading(bool shown) {
  if (loading) loading->SetActive(shown);
  if (content) content->SetActive(!shown);
}

bool ShopUIPresenter::LoadingShown() const { return loading && loading->ActiveSelf(); }

void ShopUIPresenter::SetTabsUsable(bool usable) {
  for (engine::Toggle* toggle : {gemsToggle, coinsToggle, itemsToggle}) {
    if (toggle) toggle->SetInteractable(usable);
  }
}

void ShopUIPresenter::OnStorePurchaseStarted(const ShopSignals::StorePurchaseStarted& signal) {
  if (signal.Product.IsIap) loadingOverlay_->Show();
}

// The kind of purchase is not asked here, so Hide is also called after a purchase for which no
// overlay was shown.
void ShopUIPresenter::OnStorePurchaseFinished(const ShopSignals::StorePurchaseFinished&) { loadingOverlay_->Hide(); }
