/*
 * Fills an item pop-up and hands its item on when the button is pressed. Setup keeps its own
 * copies of the item and the action, which Buy uses later, so the caller's need not live that
 * long. The picture is set at once or by the LoadIcon routine.
 */
#include "ui/inventory/InventoryItemInfoPresenter.h"

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "services/ItemCustomData.h"
#include "ui/inventory/ThreeDigits.h"

void InventoryItemInfoPresenter::ReadFields(engine::FieldReader& f) {
  PopUpPresenter::ReadFields(f);
  f.Ref("headerText", headerText);
  f.Ref("infoText", infoText);
  f.Ref("icon", icon);
  f.Ref("buyButton", buyButton);
  f.Ref("currencyIcon", currencyIcon);
  f.Ref("priceText", priceText);
}

void InventoryItemInfoPresenter::Inject(engine::Container& container) {
  PopUpPresenter::Inject(container);
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
}

// Ends a picture load that is still running when the pop-up goes.
void InventoryItemInfoPresenter::OnDestroy() { iconLoad_.Stop(); }

void InventoryItemInfoPresenter::Setup(const CatalogItem& item, Action action, engine::SpriteRef currencySprite,
                                       unsigned price) {
  catalogItem = item;
  purchaseAction = std::move(action);
  if (headerText) headerText->SetTerm(item.DisplayName);
  if (infoText) infoText->SetTerm(item.Description);
  // The sprite decides for the price too: without one, the price text keeps its authored content
  // whatever `price` is.
  if (currencySprite) {
    if (currencyIcon) currencyIcon->sprite = std::move(currencySprite);
    if (priceText) priceText->SetText(ThreeDigits(price));
  }
  const std::string sprite = ItemCustomData::Of(item).sprite;
  if (!icon || sprite.empty() || !assetProvider_) return;
  if (assetProvider_->IsLoaded(sprite)) {
    icon->sprite = assetProvider_->GetAsset<engine::Sprite>(sprite);
  } else if (routineRunner_) {
    iconLoad_ = routineRunner_->StartRoutine(LoadIcon(sprite));
  }
}

// Setup starts this only with an icon and an asset provider present, so neither is tested again
// here.
engine::Routine InventoryItemInfoPresenter::LoadIcon(std::string key) {
  engine::SceneObject* root = &Object();
  co_await assetProvider_->LoadAsset(key);
  if (root->IsDestroyed() || !assetProvider_->IsLoaded(key)) co_return;
  if (auto sprite = std::dynamic_pointer_cast<const engine::Sprite>(assetProvider_->GetAsset(key)))
    icon->sprite = sprite;
}

void InventoryItemInfoPresenter::Buy() {
  // A press that arrives during closing is dropped.
  if (IsClosing()) return;
  // Disabled before the action runs, so that a second press does not repeat it.
  if (buyButton) buyButton->SetInteractable(false);
  if (purchaseAction) purchaseAction(catalogItem);
}
