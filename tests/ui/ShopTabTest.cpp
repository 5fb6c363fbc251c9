// The hub's shop tab in the whole game: the hub opens it on the store it is
// asked for, loading that store first when nobody has yet.
#include <gtest/gtest.h>

#include "shop/IShopController.h"
#include "ui/HubMenuFixture.h"
#include "ui/shop/ShopUIPresenter.h"

namespace {

class ShopTab : public hubtest::HubMenuFixture {};

TEST_F(ShopTab, OpensOnTheStoreItIsAskedFor) {
  struct Case {
    StoreId store;
    const char* toggle;
  };
  const Case cases[] = {
      {StoreId::AirCoinStore, "Tabs/Coins"}, {StoreId::ItemStore, "Tabs/Items"}, {StoreId::GemStore, "Tabs/Gems"}};
  StartInHub();
  auto& shop = Services<IShopController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.store));
    Bus().Fire(UISignals::OpenPanel(HubMenuTab::SHOP, c.store));
    auto* screen = Hub().OpenTab()->GetComponent<ShopUIPresenter>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return screen->SelectedStore() == c.store && !screen->Building(); }));
    EXPECT_TRUE(screen->Object().FindChild(c.toggle)->GetComponent<engine::Toggle>()->IsOn());
    ASSERT_TRUE(FramesUntil([&] { return !screen->LoadingShown(); })) << "the store never came";
    EXPECT_EQ(screen->Widgets().size(), shop.GetStore(c.store)->Products().size());
    Bus().Fire(UISignals::OpenPanel(HubMenuTab::AIRPORT, StoreId::GemStore));
    Settle();
  }
}

}  // namespace
