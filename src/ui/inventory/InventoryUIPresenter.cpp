/*
 * Builds the inventory grid once, from Awake. Build empties the content, puts the catalogue's
 * items in display order and instantiates the item template into rows. Injection has to come
 * before Awake, which otherwise leaves the grid unbuilt.
 */
#include "ui/inventory/InventoryUIPresenter.h"

#include <deque>
#include <utility>

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "ui/inventory/InventoryWidget.h"

void InventoryUIPresenter::ReadFields(engine::FieldReader& f) {
  f.Asset("itemWidget", itemWidget);
  f.Asset("rowPrefab", rowPrefab);
  f.Ref("content", content);
  f.Ref("effects", effects);
  f.Read("columns", columns);
}

void InventoryUIPresenter::Inject(engine::Container& container) {
  container_ = &container;
  catalog_ = &container.Resolve<ICatalogService>();
  inventory_ = &container.Resolve<IInventoryService>();
}

void InventoryUIPresenter::Awake() {
  if (!effects) effects = &Object();
  if (!catalog_ || !content || !itemWidget) return;  // not made by the game, or nothing to show
  Build();
}

void InventoryUIPresenter::Build() {
  // Held as a copy, so destroying the children does not disturb the list being walked.
  const std::vector<engine::SceneObject*> authored = content->Children();
  for (engine::SceneObject* child : authored) child->Destroy();

  struct Entry {
    CatalogItem item;
    int uses;
  };
  std::deque<Entry> order;
  for (CatalogItem& item : catalog_->GetInventoryCatalogItems()) {
    const int uses = inventory_->GetItemRemainingUses(item.ItemId);
    if (uses > 0) {
      // Pushing to the front reverses the items in stock, while the others keep their order: A
      // with 2 uses, B with 0, C with 1 and D with 0 come out as C, A, B, D.
      order.push_front({std::move(item), uses});
    } else {
      order.push_back({std::move(item), uses});
    }
  }

  engine::SceneObject* row = nullptr;
  // Zero or a negative number of columns counts as one; a negative cast directly would become a
  // huge row length.
  const size_t perRow = static_cast<size_t>(columns > 0 ? columns : 1);
  for (const Entry& entry : order) {
    // With three columns, seven items fill rows of three, three and one.
    if (!row || row->ChildCount() >= perRow) row = &NewRow();
    engine::SceneObject& copy = itemWidget->Instantiate(GetScene(), row, container_);
    auto* widget = copy.GetComponent<InventoryWidget>();
    if (!widget) {
      engine::Log::Error("The inventory's item template has no InventoryWidget");
      continue;
    }
    widget->Setup(entry.uses, entry.item, effects);
    widgets.push_back(widget);
  }
  engine::ForceLayout(*content);
}

engine::SceneObject& InventoryUIPresenter::NewRow() {
  // Without a row template, a plain object with a horizontal layout serves as the row.
  if (rowPrefab) return rowPrefab->Instantiate(GetScene(), content, container_);
  auto& row = GetScene().CreateUIObject("Row", content);
  row.AddComponent<engine::HorizontalLayoutGroup>();
  return row;
}
