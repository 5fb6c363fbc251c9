/*
 * Hands out the row returned last, and builds one from the template only when none is waiting. The
 * pool keeps plain pointers and does not own the rows, so one destroyed while waiting is dropped
 * when its turn comes.
 */
#include "ui/shop/ShopWidgetPool.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

ShopWidget::Pool::Pool(std::shared_ptr<const engine::LayoutTemplate> widget, engine::SceneObject& holder,
                       engine::Container* container)
    : widget_(std::move(widget)), holder_(holder), container_(container) {}

ShopWidget* ShopWidget::Pool::Get(engine::SceneObject& parent) {
  while (!free_.empty()) {
    engine::SceneObject* row = free_.back();
    free_.pop_back();
    if (row->IsDestroyed()) continue;
    row->SetParent(&parent);
    row->SetActive(true);
    return row->GetComponent<ShopWidget>();
  }
  if (!widget_) return nullptr;
  engine::SceneObject& row = widget_->Instantiate(parent.GetScene(), &parent, container_);
  ++made_;
  auto* shopWidget = row.GetComponent<ShopWidget>();
  if (!shopWidget) engine::Log::Error("The shop's row template has no ShopWidget");
  return shopWidget;
}

void ShopWidget::Pool::Return(ShopWidget& widget) {
  engine::SceneObject& row = widget.Object();
  if (row.IsDestroyed()) return;
  // Cleared before it is put away, so a waiting row has no product to buy or to play an effect
  // for.
  widget.Clear();
  row.SetActive(false);
  row.SetParent(&holder_);
  free_.push_back(&row);
}
