/*
 * Lists itself with the shared band while enabled and works out its screen rectangle afresh
 * whenever the band asks.
 */
#include "board/views/BoardCoverBar.h"

#include <algorithm>

#include "board/views/BoardFreeBand.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"

void BoardCoverBar::ReadFields(engine::FieldReader& f) {
  f.ReadEnum("edge", edge, {{"Top", Edge::Top}, {"Bottom", Edge::Bottom}, {"Right", Edge::Right}});
}

void BoardCoverBar::Inject(engine::Container& container) {
  if (container.IsBound<BoardFreeBand>()) band_ = &container.Resolve<BoardFreeBand>();
}

void BoardCoverBar::OnEnable() {
  if (band_) band_->Add(*this);
}

void BoardCoverBar::OnDisable() {
  if (band_) band_->Remove(*this);
}

// The band keeps a plain pointer, so the bar must be off the list before it goes; a second removal
// finds nothing and does no harm.
void BoardCoverBar::OnDestroy() {
  if (band_) band_->Remove(*this);
}

std::optional<BoardCoverBar::Extent> BoardCoverBar::ScreenExtent() const {
  const engine::RectTransform* rect = Object().Rect();
  if (!rect) return std::nullopt;
  engine::Vector2 corners[4];
  rect->WorldCorners(corners);
  // Starts from a real corner, because a start at 0 would hold the minimums at 0 for a bar higher
  // up the screen.
  Extent extent{corners[0].y, corners[0].y, corners[0].x, corners[0].x};
  for (const auto& corner : corners) {
    extent.bottom = std::min(extent.bottom, corner.y);
    extent.top = std::max(extent.top, corner.y);
    extent.left = std::min(extent.left, corner.x);
    extent.right = std::max(extent.right, corner.x);
  }
  return extent;
}
