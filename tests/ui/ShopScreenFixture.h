// The shop and inventory screens in the game's own composition (the dialog
// fixture: headless, the embedded backend, the simulated purchase service):
// the player logged in, the loading overlay made, the stores loaded, and
// helpers to open the shop pop-up, find its rows, read the backend's own
// balances and put the inventory screen on a canvas of its own.
#pragma once

#include <map>
#include <string>

#include "DialogFixture.h"
#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "backend/IBackendClient.h"
#include "engine/render/Canvas.h"
#include "engine/routines/IRoutineRunner.h"
#include "loading/LoadingOverlayProviderProvider.h"
#include "services/IInventoryService.h"
#include "shop/IShopController.h"
#include "shop/platform/SimulatedInAppPurchaseService.h"
#include "signals/Signals.h"
#include "ui/PopUpManager.h"
#include "ui/inventory/InventoryItemInfoPresenter.h"
#include "ui/inventory/InventoryUIPresenter.h"
#include "ui/inventory/InventoryWidget.h"
#include "ui/shop/ShopPopUIPresenter.h"
#include "ui/shop/ShopUIPresenter.h"
#include "ui/shop/ShopWidget.h"

namespace uitest {

class ShopScreenFixture : public DialogFixture {
 protected:
  void SetUp() override {
    LogIn();
    Load({AssetCatalogue::UI::Shop, AssetCatalogue::UI::Inventory});
    auto made = Resolve<engine::IRoutineRunner>().StartRoutine(Overlay().Load());
    ASSERT_TRUE(FramesUntil([&] { return !made.IsRunning(); }));
  }

  IShopController& Shop() { return Resolve<IShopController>(); }
  IInventoryService& Inventory() { return Resolve<IInventoryService>(); }
  GenericSystems::Shop::SimulatedInAppPurchaseService& PurchaseService() {
    return Resolve<GenericSystems::Shop::SimulatedInAppPurchaseService>();
  }
  GenericSystems::LoadingOverlay::LoadingOverlayProviderProvider& Overlay() {
    return dynamic_cast<GenericSystems::LoadingOverlay::LoadingOverlayProviderProvider&>(
        Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>());
  }
  ShopPopUIPresenter* ShopPopUp() { return dynamic_cast<PopUpManager&>(Manager()).ShopPopUp(); }

  void LoadStores() {
    Shop().PreloadAll();
    ASSERT_TRUE(FramesUntil([&] {
      return Shop().IsLoaded(StoreId::GemStore) && Shop().IsLoaded(StoreId::AirCoinStore) &&
             Shop().IsLoaded(StoreId::ItemStore);
    })) << "the stores did not load";
  }

  // The shop pop-up opened on a store, its rows built.
  ShopUIPresenter& OpenShop(StoreId store) {
    Bus().Fire(UISignals::ShowShopPopUp(store, false));
    ShopPopUIPresenter* popUp = ShopPopUp();
    EXPECT_NE(popUp, nullptr);
    ShopUIPresenter& screen = *popUp->shopUIPresenter;
    EXPECT_TRUE(FramesUntil([&] { return screen.SelectedStore() == store && !screen.Building(); }));
    Seconds(1.6);  // faded in
    return screen;
  }

  static ShopWidget* Row(const ShopUIPresenter& screen, const std::string& productId) {
    for (ShopWidget* widget : screen.Widgets()) {
      if (widget->Product().Id == productId) return widget;
    }
    return nullptr;
  }

  // The balances the backend keeps (not the game's mirror of them).
  std::map<std::string, int> BackendWallet() {
    std::map<std::string, int> wallet;
    bool answered = false;
    Resolve<IBackendClient>().GetUserInventory(
        {},
        [&](const GetUserInventoryResult& result) {
          wallet = result.VirtualCurrency;
          answered = true;
        },
        [&](const BackendError&) { answered = true; });
    EXPECT_TRUE(FramesUntil([&] { return answered; }));
    return wallet;
  }

  // Enough frames for the platform store's answer and the backend's.
  void PurchaseFrames() { Frames(GenericSystems::Shop::SimulatedInAppPurchaseSettings{}.answerFrames + 6); }

  // The inventory screen on a full-screen canvas of its own.
  InventoryUIPresenter& OpenInventory() {
    engine::SceneObject& canvas = Scene().CreateUIObject("InventoryCanvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject* screen = Resolve<IAssetProvider>().GetAssetInstance(AssetCatalogue::UI::Inventory);
    screen->SetParent(&canvas);
    screen->Rect()->Stretch();
    Frames(2);
    return *screen->GetComponent<InventoryUIPresenter>();
  }
};

}  // namespace uitest
