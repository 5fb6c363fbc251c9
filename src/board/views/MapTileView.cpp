/*
 * Links a cell's view to its simulation tile, picks the picture by colour and positions the view.
 * SetupTile comes before SetPosition, since the latter writes the cell into the tile that the
 * former remembers.
 */
#include "board/views/MapTileView.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "simulation/grid/GridMath.h"
#include "simulation/grid/IMapTile.h"

engine::SpriteRef PickClamped(const std::vector<engine::SpriteRef>& sprites, int index) {
  if (sprites.empty()) return nullptr;
  // With three sprites, index 5 picks the last and -1 the first.
  return sprites[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sprites.size()) - 1))];
}

void MapTileView::SetupTile(IMapTile& tile, MapWidgetAircraftWidgetColor color) {
  // Stored before the renderer check, so views without a tile sprite still know their tile.
  _observedTile = &tile;
  if (!tileRenderer) return;
  const bool bottomRow = tile.GridPosition().y == 0.0f && !bottomRowSprites.empty();
  // A null pick leaves the authored sprite in place.
  if (auto sprite = PickClamped(bottomRow ? bottomRowSprites : colorSprites, static_cast<int>(color))) {
    tileRenderer->sprite = std::move(sprite);
  }
}

void MapTileView::SetPosition(int x, int y) {
  const engine::Vector2 cell{static_cast<float>(x), static_cast<float>(y)};
  if (_observedTile) _observedTile->SetGridPosition(cell);
  Object().SetLocalPosition(GridMath::GridToWorldPosition(cell));
}

void MapTileView::ReadFields(engine::FieldReader& fields) {
  fields.Ref("tileRenderer", tileRenderer);
  fields.AssetList("colorSprites", colorSprites);
  fields.AssetList("bottomRowSprites", bottomRowSprites);
}
