// ShopWidget::Pool: the product rows of one shop screen, made from the row
// template on demand and kept for the screen's life. A row taken is active
// under the list; a row given back is inactive under the pool's holder and
// shows no product.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/LayoutTemplate.h"
#include "ui/shop/ShopWidget.h"

namespace engine {
class Container;
}

class ShopWidget::Pool final {
 public:
  // `container` (may be null) gives the new rows their services.
  Pool(std::shared_ptr<const engine::LayoutTemplate> widget, engine::SceneObject& holder, engine::Container* container);

  // A row from the pool, or a new one; null when the template has no ShopWidget.
  ShopWidget* Get(engine::SceneObject& parent);
  void Return(ShopWidget& widget);

  // Rows made so far, and those waiting in the pool.
  size_t Made() const { return made_; }
  size_t Free() const { return free_.size(); }

 private:
  std::shared_ptr<const engine::LayoutTemplate> widget_;
  engine::SceneObject& holder_;
  engine::Container* container_;
  std::vector<engine::SceneObject*> free_;
  size_t made_ = 0;
};
