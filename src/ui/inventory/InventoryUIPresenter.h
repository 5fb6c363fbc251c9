// InventoryUIPresenter: the inventory screen, a grid of the consumable items
// the catalogue tags "inventory", each with its uses left. Items in stock
// come first, in reverse catalogue order, then those with none left, in
// catalogue order. The grid is rows of `columns` items made from
// `rowPrefab`, placed in order under `content` (the scroll view's list),
// whatever it held before.
//
// Template fields: `itemWidget`, `rowPrefab` (templates), `content`,
// `effects` (where the items' fly-away copies go; default: this object),
// `columns` (default 3).
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/LayoutTemplate.h"
#include "engine/scene/Component.h"

class ICatalogService;
class IInventoryService;
class InventoryWidget;

class InventoryUIPresenter final : public engine::Component {
 public:
  // Authored.
  std::shared_ptr<const engine::LayoutTemplate> itemWidget;
  std::shared_ptr<const engine::LayoutTemplate> rowPrefab;
  engine::SceneObject* content = nullptr;
  engine::SceneObject* effects = nullptr;
  int columns = 3;

  // In display order.
  const std::vector<InventoryWidget*>& Widgets() const { return widgets; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;

 private:
  void Build();
  engine::SceneObject& NewRow();

  ICatalogService* catalog_ = nullptr;
  IInventoryService* inventory_ = nullptr;
  engine::Container* container_ = nullptr;
  std::vector<InventoryWidget*> widgets;
};
