// ShopUIPresenter: the shop screen, as the hub's shop tab and inside the
// shop pop-up. Three store tabs (gems, air coins, items) choose the store
// whose products are listed as rows in a scroll view.
//
// Tab change (bound to the tabs): the store of the first tab that is on, in
// the order gems, coins, items (None when none is). Choosing the store shown
// already does nothing; a loaded store is built at once, another is loaded
// first with the loading indicator on (and built when its load succeeds; a
// failed load leaves the indicator on).
//
// Building a store disables the tabs, gives every row back to the pool, then
// in a routine loads the product pictures that are not loaded yet (with the
// indicator on; the screen remembers them and releases them when it goes),
// lists a row per product in store order (never the pre-registration pack)
// and marks the best buy among comparable packs, then hides the indicator
// and enables the tabs again. SelectStoreTab waits for a build to finish
// before it switches tabs.
//
// While a real-money purchase runs (from its StorePurchaseStarted to the
// next StorePurchaseFinished) the loading overlay covers the screen.
//
// Template fields: `gemsToggle`, `coinsToggle`, `itemsToggle` (Toggles),
// `content` (the list's rows' parent), `loading` (the indicator), `effects`
// (where fly-away copies go; default: this object), `pool` (the inactive
// holder of pooled rows; default: made), `widgetPrefab` (the row template),
// `gemCounterX`, `coinCounterX` (where, across `effects`, the gem and coin
// counters sit above the screen: a bought pack of gems or coins flies there;
// default: straight up).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/LayoutTemplate.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"
#include "engine/util/ScopedConnection.h"
#include "signals/ShopSignals.h"
#include "signals/values/StoreId.h"
#include "ui/shop/ShopWidgetPool.h"

class IAssetProvider;
class IShopController;
class ISignalBus;
namespace GenericSystems::LoadingOverlay {
class ILoadingOverlayProvider;
}

class ShopUIPresenter final : public engine::Component {
 public:
  // Registered for the platform's pre-registration reward; never sold here.
  static constexpr const char* PreRegisterPack = "pre_register_pack_01";

  // Authored.
  engine::Toggle* gemsToggle = nullptr;
  engine::Toggle* coinsToggle = nullptr;
  engine::Toggle* itemsToggle = nullptr;
  engine::SceneObject* content = nullptr;
  engine::SceneObject* loading = nullptr;
  engine::SceneObject* effects = nullptr;
  engine::SceneObject* pool = nullptr;
  std::shared_ptr<const engine::LayoutTemplate> widgetPrefab;
  std::optional<float> gemCounterX;
  std::optional<float> coinCounterX;

  void TabChange();
  // Waits while a store is being built, then switches on the store's tab
  // (None does nothing).
  engine::Routine SelectStoreTab(StoreId tab);

  StoreId SelectedStore() const { return selectedStore; }
  const std::vector<ShopWidget*>& Widgets() const { return widgets; }
  const std::vector<std::string>& SpritesLoaded() const { return spritesLoaded; }
  bool LoadingShown() const;
  bool Building() const { return build_.IsRunning(); }
  const ShopWidget::Pool* WidgetPool() const { return shopWidgetPool.get(); }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  StoreId ToggledStore() const;
  engine::Toggle* ToggleOf(StoreId store) const;
  void BuildStore(StoreId store);
  engine::Routine BuildRoutine(StoreId store);
  void ShowLoading(bool shown);
  void SetTabsUsable(bool usable);
  // Where a row of this product flies to on its purchase, if anywhere.
  std::optional<float> FlyToX(const ShopProduct& product) const;
  void OnStoreLoadSucceeded(const ShopSignals::StoreLoadSucceeded& signal);
  void OnStorePurchaseStarted(const ShopSignals::StorePurchaseStarted& signal);
  void OnStorePurchaseFinished(const ShopSignals::StorePurchaseFinished& signal);

  ISignalBus* signalBus_ = nullptr;
  IShopController* shop_ = nullptr;
  IAssetProvider* assets_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  GenericSystems::LoadingOverlay::ILoadingOverlayProvider* loadingOverlay_ = nullptr;
  engine::Container* container_ = nullptr;

  std::unique_ptr<ShopWidget::Pool> shopWidgetPool;
  std::vector<ShopWidget*> widgets;
  std::vector<std::string> spritesLoaded;
  StoreId selectedStore = StoreId::None;
  engine::RoutineHandle build_;
  std::vector<engine::ScopedConnection> connections_;
};
