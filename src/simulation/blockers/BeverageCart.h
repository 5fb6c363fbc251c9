// BeverageCart: the booster that puts a blocker on an empty aisle cell for
// five simulation ticks and prices the cell out of every route meanwhile.
// It subscribes to the tick after the tick manager, so the entities act
// before it counts: the cell is closed during five ticks' moves.
//
// The cart must stay alive while it counts (the consumable system keeps it);
// destroying it earlier only stops the counting.
#pragma once

#include <cstdint>

#include "engine/scene/SceneForward.h"
#include "signals/ISignalBus.h"
#include "signals/values/ConsumableType.h"

class IGameModel;
class IMapTile;
class IGridEntity;

class BeverageCart final {
 public:
  static constexpr int LifetimeTicks = 5;

  // The active map adopts the blocker, so it outlives the cart on the tile.
  BeverageCart(ISignalBus& signalBus, IGameModel& gameModel);
  ~BeverageCart();
  BeverageCart(const BeverageCart&) = delete;
  BeverageCart& operator=(const BeverageCart&) = delete;

  // False when the tile is missing, not an aisle cell, or occupied.
  bool Apply(IMapTile* tile);
  ConsumableType Type() const { return ConsumableType::BEVERAGE_CART; }
  int Duration() const { return LifetimeTicks; }

  IGridEntity* Blocker() const { return blocker_; }
  int Lifetime() const { return lifetime_; }

 private:
  void OnViewCreated(engine::SceneObject* view);
  void OnSimulationTick();
  void OnStartEvaluationMode();
  void Unsubscribe();

  ISignalBus& signalBus_;
  IGameModel& gameModel_;
  IMapTile* tile_ = nullptr;
  std::int32_t previousCosts_ = 0;
  int lifetime_ = 0;
  IGridEntity* blocker_ = nullptr;
  engine::SceneObject* view_ = nullptr;
};
