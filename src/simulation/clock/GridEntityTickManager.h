// GridEntityTickManager: on every simulation tick lets each registered entity
// act once, in descending order of StartWalkPriority, and gives blocked
// entities further tries whenever another entity succeeded.
//
// The order is a stable sort applied to the list's current order, so equal
// priorities keep their previous relative order (registration order at
// first) and a run replays identically everywhere. Blockers have no
// priority and sort after every passenger.
#pragma once

#include <vector>

#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "simulation/clock/IGridEntityTickManager.h"

class GridEntityTickManager final : public IGridEntityTickManager {
 public:
  explicit GridEntityTickManager(ISignalBus& signalBus);
  ~GridEntityTickManager() override;
  GridEntityTickManager(const GridEntityTickManager&) = delete;
  GridEntityTickManager& operator=(const GridEntityTickManager&) = delete;

  void Clear() override { entities_.clear(); }
  void Unregister(IGridEntity& entity) override { std::erase(entities_, &entity); }

  const std::vector<IGridEntity*>& Entities() const { return entities_; }
  bool IsStopped() const { return isStop_; }

 private:
  void OnSimulationTick();
  void OnRegisterGridEntity(const CoreGameSignals::RegisterGridEntity& signal);
  void OnAvailableExitsChanged(const CoreGameSignals::AvailableExitsChanged& signal);
  void OnMapSelected();
  void Sort();
  static std::vector<IGridEntity*> Retry(const std::vector<IGridEntity*>& pending);

  ISignalBus& signalBus_;
  std::vector<IGridEntity*> entities_;
  bool isStop_ = false;
};
