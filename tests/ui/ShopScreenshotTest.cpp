// Draws the shop and the inventory with the real renderer offscreen, at a
// phone and a desktop size, into the build directory:
//   shop-<gems|coins|items>-<size>.png    the hub's shop tab on each store
//   shop-purchase-<size>.png              the item purchase pop-up over it
//   inventory-<size>.png                  the hub's inventory tab
//   inventory-info-<size>.png             an item's information pop-up
//   inventory-select-<size>.png           the selection pop-up for a waiting slot
//   shop-popup-<size>.png                 the shop pop-up over a level's board
//   shop-flyaway-<size>.png               a bought bag of coins flying to its counter
// and checks what a player would see wrong: the chosen store's tab not gold,
// rows or cards that leave the list, a pop-up that is not over the screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DialogFixture.h"
#include "assets/AssetCatalogue.h"
#include "board/views/MapView.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "shop/IShopController.h"
#include "simulation/model/IGameModel.h"
#include "support/Screenshot.h"
#include "ui/HubMenuFixture.h"
#include "ui/PopUpManager.h"
#include "ui/inventory/InventoryItemInfoPresenter.h"
#include "ui/inventory/InventoryUIPresenter.h"
#include "ui/inventory/InventoryWidget.h"
#include "ui/popups/PurchaseConfirmationUIPresenter.h"
#include "ui/shop/ShopPopUIPresenter.h"
#include "ui/shop/ShopUIPresenter.h"
#include "ui/shop/ShopWidget.h"

namespace {

using Rgb = std::array<int, 3>;

const Rgb Gold{255, 181, 46};  // the chosen store's tab
// The colour of the rows' cards and of the pop-ups' panels.
const Rgb Cream{244, 236, 223};

// Each channel is compared by itself and the limit is included. Gold with a tolerance of 50
// accepts a green from 131 to 231.
bool Near(const Rgb& colour, const Rgb& expected, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(colour[i] - expected[i]) > tolerance) return false;
  }
  return true;
}

std::string Describe(const Rgb& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

// The name goes into the file names and traces, for example 540x960.
struct Size {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
const Size Sizes[] = {{540, 960}, {1280, 720}};

// The offscreen renderer and the shots, for either fixture.
class Camera {
 public:
  // Must come before Shot, and again for each size: it replaces the renderer, whose picture has a
  // fixed size.
  void Use(engine::Engine& engine, const Size& size, const std::function<void(int)>& frames) {
    // The engine hears of the new size first and gets two frames to lay out again, so that the
    // layout and the picture agree.
    engine.PushInput(engine::InputEvent::Resized({static_cast<float>(size.width), static_cast<float>(size.height)}));
    frames(2);
    backend_ = engine::SdlRenderBackend::CreateOffscreen(size.width, size.height,
                                                         {engine.Options().fontFile, engine.Options().boldFontFile});
    ASSERT_NE(backend_, nullptr);
  }

  // Draws with the renderer made by Use and writes the file, then hands the pixels back for the
  // colour checks. The frame function lets the shot advance whichever fixture's engine is in use.
  engine::PixelImage Shot(engine::Engine& engine, const std::string& name, const std::function<void(int)>& frames) {
    return testsupport::Screenshot(engine, *backend_, std::filesystem::path(OFFBOARD_BINARY_DIR) / (name + ".png"),
                                   [&] { frames(1); });
  }

 private:
  std::unique_ptr<engine::SdlRenderBackend> backend_;
};

// The shot's colour at a point of the object's rectangle, as shares of its
// width and height from the lower-left corner.
Rgb At(const engine::PixelImage& shot, const engine::SceneObject& object, float u, float v) {
  engine::Vector2 corners[4];
  object.Rect()->WorldCorners(corners);
  const int x = static_cast<int>(corners[0].x + (corners[2].x - corners[0].x) * u);
  // World heights grow upwards from the bottom while the picture's rows run down from the top. In
  // a shot 960 high, a height of 100 is row 859.
  const int y = shot.height - 1 - static_cast<int>(corners[0].y + (corners[2].y - corners[0].y) * v);
  // A point off the picture gives a colour that is near none of the expected ones, so a part that
  // left the screen fails its check instead of reading outside the pixels.
  if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return {-1, -1, -1};
  return shot.At(x, y);
}

// Whether the object lies within the other's rectangle (a row within its list).
bool Inside(const engine::SceneObject& object, const engine::SceneObject& frame) {
  engine::Vector2 a[4], b[4];
  object.Rect()->WorldCorners(a);
  frame.Rect()->WorldCorners(b);
  // One unit of slack on each side, so that a row flush with its list is not failed by rounding.
  return a[0].x >= b[0].x - 1 && a[2].x <= b[2].x + 1 && a[0].y >= b[0].y - 1 && a[2].y <= b[2].y + 1;
}

// Works in the hub, where the shop and the inventory are tabs. Boosters are bought first, then
// each size gets its own renderer and its own round through the tabs and pop-ups.
class ShopTabScreenshot : public hubtest::HubMenuFixture {
 protected:
  void Frames(int count) { HubMenuFixture::Frames(count); }
  // The camera knows neither fixture's type, so each hands it a function that runs its frames. The
  // function holds this and is meant for use during the test.
  std::function<void(int)> Stepper() {
    return [this](int n) { Frames(n); };
  }
  void UseSize(const Size& size) { camera.Use(Engine(), size, Stepper()); }
  engine::PixelImage Shot(const std::string& name) { return camera.Shot(Engine(), name, Stepper()); }

  // Looked up at each call, because the open tab's object changes. It may be called only while the
  // shop is the open tab, since the result is dereferenced.
  ShopUIPresenter& ShopTab() { return *Hub().OpenTab()->GetComponent<ShopUIPresenter>(); }

  // A few boosters in stock, so the inventory shows counts.
  void BuyBoosters() {
    auto& shop = Services<IShopController>();
    auto& inventory = Services<IInventoryService>();
    shop.Load(StoreId::ItemStore);
    ASSERT_TRUE(FramesUntil([&] { return shop.IsLoaded(StoreId::ItemStore); }));
    bool added = false;
    // The coins have to arrive before the first purchase, or the boosters could not be paid for.
    inventory.IncreaseAirCoins(6000, [&] { added = true; });
    ASSERT_TRUE(FramesUntil([&] { return added; }));
    // Three of one kind and one each of three others: several different cards for the inventory,
    // one of them with a count above one.
    for (const char* id : {"0", "0", "0", "1", "5", "3"}) {
      shop.Purchase(shop.GetStore(StoreId::ItemStore)->GetProductById(id));
      Frames(4);
    }
    // The last id in the list, so its arrival ends the wait for the purchases.
    ASSERT_TRUE(FramesUntil([&] { return inventory.GetItemRemainingUses("3") == 1; }));
    // Each purchase told of its success.
    for (auto* root : Engine().GetScene().Roots()) {
      // A destroyed root can still be in the scene's list, so it is passed over before its
      // component is asked for.
      auto* result = root->IsDestroyed() ? nullptr : root->GetComponent<PurchaseConfirmationUIPresenter>();
      if (result) result->Close();
    }
    Settle();
  }

  Camera camera;
};

TEST_F(ShopTabScreenshot, TheShopOnEachStoreTheInventoryAndTheirPopUpsAtAPhoneAndADesktopSize) {
  struct Store {
    StoreId id;
    const char* name;
    const char* toggle;
  };
  const Store stores[] = {{StoreId::GemStore, "gems", "Tabs/Gems"},
                          {StoreId::AirCoinStore, "coins", "Tabs/Coins"},
                          {StoreId::ItemStore, "items", "Tabs/Items"}};
  StartInHub();
  BuyBoosters();
  for (const Size& size : Sizes) {
    SCOPED_TRACE(size.Name());
    UseSize(size);
    Bus().Fire(UISignals::OpenPanel(HubMenuTab::SHOP, StoreId::GemStore));
    for (const Store& store : stores) {
      SCOPED_TRACE(store.name);
      // The tab is chosen by a tap on its toggle, as a player would, and the shot waits for the
      // rows to be built and the screen to settle.
      Tap(*ShopTab().Object().FindChild(store.toggle));
      ASSERT_TRUE(FramesUntil([&] { return ShopTab().SelectedStore() == store.id && !ShopTab().Building(); }));
      Settle();
      const auto shot = Shot(std::string("shop-") + store.name + "-" + size.Name());
      for (const Store& other : stores) {
        // All three tabs are sampled at the same low point. Exactly the chosen one may be gold, so
        // a tab that stays gold after the switch fails too.
        const Rgb colour = At(shot, *ShopTab().Object().FindChild(other.toggle), 0.5f, 0.2f);
        EXPECT_EQ(Near(colour, Gold, 50), other.id == store.id) << other.name << " is " << Describe(colour);
      }
      engine::SceneObject& list = *ShopTab().Object().FindChild("List");
      ASSERT_FALSE(ShopTab().Widgets().empty());
      const engine::SceneObject& first = ShopTab().Widgets().front()->Object();
      EXPECT_TRUE(Inside(first, list)) << "the first row leaves the list";
      // A point near the card's upper edge, where its plain colour is expected.
      const Rgb card = At(shot, first, 0.45f, 0.92f);
      EXPECT_TRUE(Near(card, Cream, 30)) << "the first row is " << Describe(card);
    }

    // The item purchase pop-up of the energy drink, over the item store.
    ShopWidget* drink = nullptr;
    for (ShopWidget* widget : ShopTab().Widgets()) {
      if (widget->Product().Id == "0") drink = widget;
    }
    ASSERT_NE(drink, nullptr);
    Tap(*drink->Object().FindChild("Price"));
    auto* purchase = Root("ItemPurchasePopUp");
    ASSERT_NE(purchase, nullptr);
    // Time for the pop-up to come in fully, as a half-faded panel would not have its final colour.
    Frames(50);
    const auto purchaseShot = Shot("shop-purchase-" + size.Name());
    // Close to the panel's left edge, halfway up.
    EXPECT_TRUE(Near(At(purchaseShot, *purchase->FindChild("Panel"), 0.03f, 0.5f), Cream, 25));
    purchase->GetComponent<InventoryItemInfoPresenter>()->Close();
    Settle();

    Bus().Fire(UISignals::OpenPanel(HubMenuTab::INVENTORY, StoreId::GemStore));
    Settle();
    auto& inventory = *Hub().OpenTab()->GetComponent<InventoryUIPresenter>();
    Shot("inventory-" + size.Name());
    engine::SceneObject& grid = *inventory.Object().FindChild("List");
    // The loop below reads three cards, and the selection further down taps the second.
    ASSERT_GE(inventory.Widgets().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Inside(inventory.Widgets()[i]->Object(), grid)) << "card " << i;

    Tap(inventory.Widgets().front()->Object());
    ASSERT_NE(Root("ItemInfoPopUp"), nullptr);
    Frames(50);
    Shot("inventory-info-" + size.Name());
    Root("ItemInfoPopUp")->GetComponent<InventoryItemInfoPresenter>()->Close();
    Settle();

    // After this signal a tap on a card opens the selection pop-up, where the same kind of tap
    // opened the information pop-up before.
    Bus().Fire(UISignals::TriggerInventoryItemSelectionSignal{});
    Frames(3);
    Tap(inventory.Widgets()[1]->Object());
    ASSERT_NE(Root("ItemSelectPopUp"), nullptr);
    Frames(50);
    Shot("inventory-select-" + size.Name());
    Root("ItemSelectPopUp")->GetComponent<InventoryItemInfoPresenter>()->Close();
    Settle();
    // Leaves the inventory, so that the next size opens both tabs anew.
    Bus().Fire(UISignals::OpenPanel(HubMenuTab::AIRPORT, StoreId::GemStore));
    Settle();
  }
}

// Reads the whole file as text. A file that cannot be opened gives an empty string and no error
// here.
std::string LevelText(const std::string& file) {
  std::ifstream in(std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Puts a level's board behind the shop, the way the pop-up is met during play, where the other
// fixture shows it as a tab of the hub.
class ShopPopUpScreenshot : public uitest::DialogFixture {
 protected:
  void SetUp() override {
    LogIn();
    Load({AssetCatalogue::UI::Shop});
    Load({AssetCatalogue::BoardElementKeys.begin(), AssetCatalogue::BoardElementKeys.end()});
    auto& shop = Resolve<IShopController>();
    shop.PreloadAll();
    // The air-coin store is waited for later, when the test switches to it.
    ASSERT_TRUE(FramesUntil([&] { return shop.IsLoaded(StoreId::ItemStore) && shop.IsLoaded(StoreId::GemStore); }));
    Resolve<IGameModel>();  // made now, so that it hears the level's selection
    Bus().Fire(MetaGameSignals::MapSelected(LevelText("Level_5.txt"), 4));
    // The board is made after the selection, because it draws the model's active map, which the
    // selection provides.
    auto* board = Resolve<IAssetProvider>().GetAssetInstance(AssetCatalogue::GameElements::MapView);
    board->GetComponent<MapView>()->Load(*Resolve<IGameModel>().ActiveMap());
    Frames(2);
  }
  std::function<void(int)> Stepper() {
    return [this](int n) { Frames(n); };
  }
  Camera camera;
};

TEST_F(ShopPopUpScreenshot, TheShopPopUpOverALevelAtAPhoneAndADesktopSize) {
  for (const Size& size : Sizes) {
    SCOPED_TRACE(size.Name());
    camera.Use(Engine(), size, Stepper());
    Bus().Fire(UISignals::ShowShopPopUp(StoreId::ItemStore, true));
    auto* popUp = dynamic_cast<PopUpManager&>(Manager()).ShopPopUp();
    ASSERT_NE(popUp, nullptr);
    // Covers both the fade and the building of the rows, so the colours below are the final ones.
    Seconds(2.0);
    const auto shot = camera.Shot(Engine(), "shop-popup-" + size.Name(), Stepper());
    engine::SceneObject& panel = *popUp->Object().FindChild("Panel");
    engine::Vector2 corners[4];
    panel.Rect()->WorldCorners(corners);
    // All four corners have to lie on the screen, which tests the panel's width on the phone and
    // its height on the desktop.
    for (const auto& point : corners) {
      EXPECT_GE(point.x, 0.0f);
      EXPECT_LE(point.x, static_cast<float>(size.width));
      EXPECT_GE(point.y, 0.0f);
      EXPECT_LE(point.y, static_cast<float>(size.height));
    }
    // Under the list, above the card's lower edge.
    EXPECT_TRUE(Near(At(shot, panel, 0.5f, 0.047f), Cream, 25)) << Describe(At(shot, panel, 0.5f, 0.047f));
    const Rgb items = At(shot, *popUp->shopUIPresenter->Object().FindChild("Tabs/Items"), 0.5f, 0.2f);
    EXPECT_TRUE(Near(items, Gold, 50)) << "the item store's tab is " << Describe(items);

    // A bag of coins bought: its picture on the way to the coin counter.
    ShopUIPresenter& screen = *popUp->shopUIPresenter;
    Bus().Fire(UISignals::ShowShopPopUp(StoreId::AirCoinStore, true));
    ASSERT_TRUE(FramesUntil([&] { return screen.SelectedStore() == StoreId::AirCoinStore && !screen.Building(); }));
    ASSERT_GE(screen.Widgets().size(), 2u);
    // The signal alone starts the flight, so no purchase has to run. Its product is taken from a
    // shown row, since a product without a row sends nothing flying.
    Bus().Fire(UISignals::PlayPurchaseSuccessEffect(screen.Widgets()[1]->Product()));
    // Long enough for the copy to be well on its way and short enough that it is not yet
    // destroyed, which the checks after the shot rely on.
    Seconds(2.3);
    camera.Shot(Engine(), "shop-flyaway-" + size.Name(), Stepper());
    ASSERT_FALSE(screen.effects->Children().empty());
    const engine::SceneObject& flying = *screen.effects->Children().back();
    EXPECT_FALSE(flying.IsDestroyed());
    EXPECT_GT(flying.Rect()->anchoredPosition.y, screen.Widgets()[1]->Object().Rect()->anchoredPosition.y);
    // The shop fades out before the next size, whose request then opens a new one and does not
    // just switch this one.
    popUp->Close();
    Seconds(0.5);
  }
}

}  // namespace
