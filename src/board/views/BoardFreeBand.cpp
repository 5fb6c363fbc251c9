/*
 * Starts from the whole screen and lets each listed bar cut it back from its own edge, so the
 * order of the bars does not matter. The bars are not owned here.
 */
#include "board/views/BoardFreeBand.h"

#include <algorithm>

#include "board/views/BoardCoverBar.h"

void BoardFreeBand::Add(BoardCoverBar& bar) {
  // A bar enabled twice is listed once.
  if (std::find(bars_.begin(), bars_.end(), &bar) == bars_.end()) bars_.push_back(&bar);
}

void BoardFreeBand::Remove(BoardCoverBar& bar) { std::erase(bars_, &bar); }

std::optional<BoardFreeBand::Band> BoardFreeBand::FreeBand(engine::Vector2 screenSize) const {
  if (bars_.empty()) return std::nullopt;
  Band band{0.0f, screenSize.y, 0.0f, screenSize.x};
  for (const BoardCoverBar* bar : bars_) {
    const auto extent = bar->ScreenExtent();
    if (!extent) continue;
    if (bar->edge == BoardCoverBar::Edge::Right) {
      band.right = std::min(band.right, extent->left);
    } else if (bar->edge == BoardCoverBar::Edge::Top) {
      band.top = std::min(band.top, extent->bottom);
    } else {
      band.bottom = std::max(band.bottom, extent->top);
    }
  }
  band.bottom = std::clamp(band.bottom, 0.0f, screenSize.y);
  // Uses the bottom just clamped: bars leaving bottom 700 and top 600 give an empty band at 700,
  // not a negative height.
  band.top = std::clamp(band.top, band.bottom, screenSize.y);
  band.right = std::clamp(band.right, 0.0f, screenSize.x);
  return band;
}
