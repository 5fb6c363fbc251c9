/*
 * Pairs the names used in layout templates with the shop and inventory classes and with the member
 * functions their controls call. The strings are the link: a template that uses a name has to
 * match it exactly, so changing one here means changing the templates too.
 */
#include "ui/shop/ShopComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Operations.h"
#include "ui/inventory/ConsumableSlot.h"
#include "ui/inventory/InventoryItemInfoPresenter.h"
#include "ui/inventory/InventoryUIPresenter.h"
#include "ui/inventory/InventoryWidget.h"
#include "ui/shop/LoadingSpinner.h"
#include "ui/shop/ShopPopUIPresenter.h"
#include "ui/shop/ShopUIPresenter.h"
#include "ui/shop/ShopWidget.h"

namespace ShopComponents {

void RegisterComponents() {
  using engine::ComponentRegistry;
  using engine::Operations;

  ComponentRegistry::Register<ShopUIPresenter>("ShopUIPresenter");
  // TabChange takes no argument; it reads from the toggles themselves which store is chosen.
  Operations<ShopUIPresenter>::Declare("TabChange", &ShopUIPresenter::TabChange);

  ComponentRegistry::Register<ShopWidget>("ShopWidget");
  Operations<ShopWidget>::Declare("Buy", &ShopWidget::Buy);

  ComponentRegistry::Register<ShopPopUIPresenter>("ShopPopUIPresenter");
  // Close is inherited rather than declared in ShopPopUIPresenter, but operations are declared per
  // component type, so it is listed for this one.
  Operations<ShopPopUIPresenter>::Declare("Close", &ShopPopUIPresenter::Close);
  Operations<ShopPopUIPresenter>::Declare("OpenSettings", &ShopPopUIPresenter::OpenSettings);

  // No operation goes with it: being enabled and disabled is what drives the spinner.
  ComponentRegistry::Register<LoadingSpinner>("LoadingSpinner");

  ComponentRegistry::Register<InventoryUIPresenter>("InventoryUIPresenter");

  ComponentRegistry::Register<InventoryWidget>("InventoryWidget");
  Operations<InventoryWidget>::Declare("Select", &InventoryWidget::Select);

  ComponentRegistry::Register<InventoryItemInfoPresenter>("InventoryItemInfoPresenter");
  // Names may repeat between components, as each type has its own declarations: this Buy is
  // separate from ShopWidget's.
  Operations<InventoryItemInfoPresenter>::Declare("Close", &InventoryItemInfoPresenter::Close);
  Operations<InventoryItemInfoPresenter>::Declare("Buy", &InventoryItemInfoPresenter::Buy);

  ComponentRegistry::Register<ConsumableSlot>("ConsumableSlot");
  Operations<ConsumableSlot>::Declare("Choose", &ConsumableSlot::Choose);
  Operations<ConsumableSlot>::Declare("Clear", &ConsumableSlot::Clear);
}

}  // namespace ShopComponents
