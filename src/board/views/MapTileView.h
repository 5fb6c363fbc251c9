// MapTileView: the base of the cell views; remembers its tile and places
// itself at the tile's cell. The exit and wall cells carry a plain
// MapTileView; the optional tile sprites pick the cell's picture by aircraft
// colour (exits at the bottom row use the bottom-row list).
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "simulation/grid/AircraftWidgetColor.h"

namespace engine {
class SpriteRenderer;
}
class IMapTile;

class MapTileView : public engine::Component {
 public:
  virtual void SetupTile(IMapTile& tile, MapWidgetAircraftWidgetColor color);
  // Writes the cell into the tile's GridPosition and moves the view to the
  // cell's world position.
  void SetPosition(int x, int y);

  IMapTile* ObservedTile() const { return _observedTile; }

  // Authored.
  engine::SpriteRenderer* tileRenderer = nullptr;
  std::vector<engine::SpriteRef> colorSprites;
  std::vector<engine::SpriteRef> bottomRowSprites;

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  IMapTile* _observedTile = nullptr;
};

// clamp(index, 0, count - 1) into a list; nullptr for an empty list.
engine::SpriteRef PickClamped(const std::vector<engine::SpriteRef>& sprites, int index);
