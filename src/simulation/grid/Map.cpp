/*
 * Keeps the tiles in one flat vector, column after column, so a plain walk over it yields exits
 * and entities in the order the interface promises. Coordinates are checked before an index is
 * computed: a read outside the grid gives null, and a write there is dropped and its tile
 * destroyed. Entities are owned apart from the tiles, so replacing a tile leaves its entity alive.
 */
#include "simulation/grid/Map.h"

#include <algorithm>

#include "simulation/grid/ExitMapTile.h"
#include "simulation/grid/IGridEntity.h"

// A negative size becomes 0. The tile slots start out null until SetGridField fills them.
Map::Map(const MapSettings& settings)
    : sizeX_(std::max(0, settings.sizeX)),
      sizeY_(std::max(0, settings.sizeY)),
      spacingX_(settings.spacingX),
      spacingY_(settings.spacingY),
      numberOfMoves_(settings.numberOfMoves),
      tiles_(static_cast<size_t>(sizeX_) * static_cast<size_t>(sizeY_)) {}

Map::~Map() {
  // Passengers stop listening before anything they refer to goes.
  for (auto& entity : entities_) entity->Unload();
}

std::vector<engine::Vector2> Map::GetExits(bool includeClosedExits) const {
  std::vector<engine::Vector2> exits;
  for (const auto& tile : tiles_) {
    const auto* exit = dynamic_cast<const ExitMapTile*>(tile.get());
    if (exit && (includeClosedExits || !exit->Closed())) exits.push_back(exit->GridPosition());
  }
  return exits;
}

IMapTile* Map::GetGridField(std::int32_t x, std::int32_t y) const {
  return Inside(x, y) ? tiles_[Index(x, y)].get() : nullptr;
}

std::vector<IGridEntity*> Map::GetCurrentGridEntities() const {
  std::vector<IGridEntity*> entities;
  for (const auto& tile : tiles_) {
    if (tile && tile->ActiveEntity()) entities.push_back(tile->ActiveEntity());
  }
  return entities;
}

void Map::SetGridField(std::int32_t x, std::int32_t y, std::unique_ptr<IMapTile> tile) {
  if (Inside(x, y)) tiles_[Index(x, y)] = std::move(tile);
}

IGridEntity& Map::AdoptEntity(std::unique_ptr<IGridEntity> entity) {
  // Growing the vector moves only the owning pointers, so references returned earlier stay valid.
  entities_.push_back(std::move(entity));
  return *entities_.back();
}
