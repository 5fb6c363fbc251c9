// Map: the one IMap. Grid indexed by column first.
#pragma once

#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"

// The values a map is given once, at construction. Map has no setters for them, while its other
// counters start at 0 and are set afterwards.
struct MapSettings {
  std::int32_t sizeX = 0;
  std::int32_t sizeY = 0;
  float spacingX = 0.0f;
  float spacingY = 0.0f;
  std::int32_t numberOfMoves = 0;
};

class Map final : public IMap {
 public:
  explicit Map(const MapSettings& settings);
  ~Map() override;
  // Not copyable: the map owns its tiles and entities through unique pointers, and deboarded_
  // points at those same entities.
  Map(const Map&) = delete;
  Map& operator=(const Map&) = delete;

  std::int32_t SizeX() const override { return sizeX_; }
  std::int32_t SizeY() const override { return sizeY_; }
  std::int32_t RemainingTurns() const override { return remainingTurns_; }
  // Like the other setters here, this stores the value as given; keeping it in range is up to the
  // caller.
  void SetRemainingTurns(std::int32_t turns) override { remainingTurns_ = turns; }
  std::int32_t Required() const override { return required_; }
  void SetRequired(std::int32_t required) override { required_ = required; }
  std::int32_t TotalKeyCharacters() const override { return totalKeyCharacters_; }
  void SetTotalKeyCharacters(std::int32_t total) override { totalKeyCharacters_ = total; }
  std::int32_t TotalSwaps() const override { return totalSwaps_; }
  void SetTotalSwaps(std::int32_t total) override { totalSwaps_ = total; }
  std::int32_t UsedSwaps() const override { return usedSwaps_; }
  void SetUsedSwaps(std::int32_t used) override { usedSwaps_ = used; }
  MapWidgetAircraftWidgetColor Color() const override { return color_; }
  void SetColor(MapWidgetAircraftWidgetColor color) override { color_ = color; }
  const std::vector<IGridEntity*>& DeboardedEntities() const override { return deboarded_; }
  // Only records the pointer. The entity is not taken off its tile here, and adding it twice lists
  // it twice.
  void AddDeboardedEntity(IGridEntity& entity) override { deboarded_.push_back(&entity); }
  engine::SceneObject* ActiveMapCam() const override { return camera_; }
  // The camera is borrowed; the map does not delete it.
  void SetActiveMapCam(engine::SceneObject* camera) override { camera_ = camera; }
  std::vector<engine::Vector2> GetExits(bool includeClosedExits) const override;
  IMapTile* GetGridField(std::int32_t x, std::int32_t y) const override;
  // Forwards to the overload above, so a cell outside the grid gives null here as well.
  IMapTile* GetGridField(CellPosition cell) const override { return GetGridField(cell.x, cell.y); }
  std::vector<IGridEntity*> GetCurrentGridEntities() const override;
  void SetGridField(std::int32_t x, std::int32_t y, std::unique_ptr<IMapTile> tile) override;
  float SpacingX() const override { return spacingX_; }
  float SpacingY() const override { return spacingY_; }
  std::int32_t NumberOfMoves() const override { return numberOfMoves_; }
  std::int32_t MovesFor1Star() const override { return movesFor1Star_; }
  void SetMovesFor1Star(std::int32_t moves) override { movesFor1Star_ = moves; }
  std::int32_t MovesFor2Star() const override { return movesFor2Star_; }
  void SetMovesFor2Star(std::int32_t moves) override { movesFor2Star_ = moves; }
  std::int32_t MovesFor3Star() const override { return movesFor3Star_; }
  void SetMovesFor3Star(std::int32_t moves) override { movesFor3Star_ = moves; }
  float RealtimePerTurn() const override { return realtimePerTurn_; }
  void SetRealtimePerTurn(float seconds) override { realtimePerTurn_ = seconds; }
  CellPosition SplitPos() const override { return splitPos_; }
  void SetSplitPos(CellPosition cell) override { splitPos_ = cell; }
  IGridEntity& AdoptEntity(std::unique_ptr<IGridEntity> entity) override;

 private:
  // With a size of 0 no cell is inside, so lookups on an empty map give null.
  bool Inside(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < sizeX_ && y < sizeY_; }
  // With sizeY_ 10, cell (2, 3) is slot 23, the cell above it (2, 4) is slot 24, and its right
  // neighbour (3, 3) is slot 33. Check Inside first: (2, 10) would give slot 30, which belongs to
  // (3, 0).
  size_t Index(std::int32_t x, std::int32_t y) const {
    return static_cast<size_t>(x) * static_cast<size_t>(sizeY_) + static_cast<size_t>(y);
  }

  // The sizes have to stay declared before tiles_: members are initialised in declaration order,
  // and the constructor computes the length of tiles_ from them.
  std::int32_t sizeX_;
  std::int32_t sizeY_;
  float spacingX_;
  float spacingY_;
  std::int32_t numberOfMoves_;
  std::int32_t remainingTurns_ = 0;
  std::int32_t required_ = 0;
  std::int32_t totalKeyCharacters_ = 0;
  std::int32_t totalSwaps_ = 0;
  std::int32_t usedSwaps_ = 0;
  std::int32_t movesFor1Star_ = 0;
  std::int32_t movesFor2Star_ = 0;
  std::int32_t movesFor3Star_ = 0;
  float realtimePerTurn_ = 0.0f;
  CellPosition splitPos_;
  MapWidgetAircraftWidgetColor color_ = MapWidgetAircraftWidgetColor::BLUE;
  engine::SceneObject* camera_ = nullptr;
  // Plain pointers to entities that have left the board, in the order they were added. They stay
  // usable because entities_ does not give up an entity while the map lives.
  std::vector<IGridEntity*> deboarded_;
  // Entities before tiles in destruction order does not matter: neither
  // calls the other when destroyed.
  std::vector<std::unique_ptr<IGridEntity>> entities_;
  // One slot per cell, addressed through Index. The length is fixed by the constructor; later
  // calls only swap the tile in a slot, which ends the old tile and any pointer to it.
  std::vector<std::unique_ptr<IMapTile>> tiles_;
};
