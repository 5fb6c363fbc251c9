/*
 * Fills the tables that tie names to component types and to their member functions. The larger
 * screens register their own components through one function each, called from here, while the
 * hub's components and the map overlay are registered directly. Register takes nothing and returns
 * nothing; its whole effect is on the shared registries.
 */
#include "ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Operations.h"
#include "ui/account/AccountComponents.h"
#include "ui/achievements/AchievementComponents.h"
#include "ui/airport/AirportComponents.h"
#include "ui/hub/CurrencyValuePresenter.h"
#include "ui/hub/HubMenuPresenter.h"
#include "ui/hub/HubMenuToggle.h"
#include "ui/hub/ToggleSpriteSwap.h"
#include "ui/map/MapComponents.h"
#include "ui/map/MapSelectionOverlay.h"
#include "ui/popups/PopUpComponents.h"
#include "ui/shop/ShopComponents.h"
#include "ui/social/SocialComponents.h"

namespace UiComponents {

void Register() {
  using engine::ComponentRegistry;
  using engine::Operations;

  PopUpComponents::RegisterComponents();
  ShopComponents::RegisterComponents();
  AirportComponents::RegisterComponents();
  AccountComponents::RegisterComponents();
  AchievementComponents::RegisterComponents();
  SocialComponents::RegisterComponents();

  // The strings are what layouts refer to, so renaming a class or a method here must leave its
  // string alone or change the layouts with it.
  ComponentRegistry::Register<HubMenuPresenter>("HubMenuPresenter");
  Operations<HubMenuPresenter>::Declare("OpenSettings", &HubMenuPresenter::OpenSettings);
  Operations<HubMenuPresenter>::Declare("SelectMapView", &HubMenuPresenter::SelectMapView);
  Operations<HubMenuPresenter>::Declare("TestLevelUp", &HubMenuPresenter::TestLevelUp);

  ComponentRegistry::Register<HubMenuToggle>("HubMenuToggle");
  Operations<HubMenuToggle>::Declare("OnValueChange", &HubMenuToggle::OnValueChange);

  ComponentRegistry::Register<ToggleSpriteSwap>("ToggleSpriteSwap");
  Operations<ToggleSpriteSwap>::Declare("ShowSprite", &ToggleSpriteSwap::ShowSprite);

  ComponentRegistry::Register<CurrencyValuePresenter>("CurrencyValuePresenter");
  Operations<CurrencyValuePresenter>::Declare("OpenShop", &CurrencyValuePresenter::OpenShop);

  ComponentRegistry::Register<MapSelectionOverlay>("MapSelectionOverlay");
  Operations<MapSelectionOverlay>::Declare("BackToHub", &MapSelectionOverlay::BackToHub);
  // The same operation name as on HubMenuPresenter does not clash, because Operations is a
  // template and each declaration is made for its own component type.
  Operations<MapSelectionOverlay>::Declare("OpenSettings", &MapSelectionOverlay::OpenSettings);
  Operations<MapSelectionOverlay>::Declare("ReCenter", &MapSelectionOverlay::ReCenter);

  MapComponents::RegisterComponents();
}

}  // namespace UiComponents
