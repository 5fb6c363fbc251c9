// InventoryItemInfoPresenter: the three item pop-ups -- information (from
// the inventory), purchase (from the shop) and selection (for a waiting
// consumable slot). Each shows the item's name as its header, its
// description and its picture (at once when loaded, else when its load
// ends); the purchase pop-up also the currency icon and the price, with
// three digits. Buy (the action button) disables itself and hands the item
// to the action it was given; whether the pop-up also closes is the
// button's bindings' business. The pop-ups fade in (1.5 s) and close the
// common way.
//
// Template fields: `headerText`, `infoText`, `priceText` (Texts), `icon`,
// `currencyIcon` (Images), `buyButton` (Button), and those of PopUpPresenter.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/ui/Button.h"
#include "signals/values/CatalogItem.h"
#include "ui/popups/PopUpPresenter.h"

class InventoryItemInfoPresenter final : public PopUpPresenter {
 public:
  using Action = std::function<void(const CatalogItem&)>;

  InventoryItemInfoPresenter() : PopUpPresenter(PopUpEntry::FadeIn) {}

  // Authored.
  engine::Text* headerText = nullptr;
  engine::Text* infoText = nullptr;
  engine::Image* icon = nullptr;
  engine::Button* buyButton = nullptr;
  engine::Image* currencyIcon = nullptr;
  engine::Text* priceText = nullptr;

  // `purchaseAction` may be empty; without `currencySprite` no price is shown.
  void Setup(const CatalogItem& item, Action purchaseAction, engine::SpriteRef currencySprite, unsigned price);
  void Buy();

  const CatalogItem& Item() const { return catalogItem; }
  bool HasAction() const { return static_cast<bool>(purchaseAction); }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void OnDestroy() override;

 private:
  engine::Routine LoadIcon(std::string key);

  engine::IRoutineRunner* routineRunner_ = nullptr;
  engine::RoutineHandle iconLoad_;
  Action purchaseAction;
  CatalogItem catalogItem;
};
