/*
 * Drives the registered grid entities from bus signals: registration adds to entities_, a tick
 * walks a copy of that list, and a report without available exits sets isStop_, which makes ticks
 * do nothing until open exits or a new map clear it. An entity whose SimulationTick returns false
 * is held as pending and tried again through Retry. The list holds plain pointers that nothing
 * here deletes, so an entity must leave it through Unregister or Clear before it is destroyed.
 */
#include "simulation/clock/GridEntityTickManager.h"

#include <algorithm>
#include <limits>

#include "simulation/grid/IGridEntity.h"

namespace {

int WalkPriority(const IGridEntity* entity) {
  return entity->Values() ? entity->Values()->StartWalkPriority : std::numeric_limits<int>::min();
}

}  // namespace

GridEntityTickManager::GridEntityTickManager(ISignalBus& signalBus) : signalBus_(signalBus) {
  signalBus_.Subscribe<CoreGameSignals::SimulationTick>(this, &GridEntityTickManager::OnSimulationTick);
  signalBus_.Subscribe<CoreGameSignals::RegisterGridEntity>(this, &GridEntityTickManager::OnRegisterGridEntity);
  signalBus_.Subscribe<CoreGameSignals::AvailableExitsChanged>(this, &GridEntityTickManager::OnAvailableExitsChanged);
  signalBus_.Subscribe<MetaGameSignals::MapSelected>(this, &GridEntityTickManager::OnMapSelected);
}

GridEntityTickManager::~GridEntityTickManager() {
  signalBus_.TryUnsubscribe<CoreGameSignals::SimulationTick>(this, &GridEntityTickManager::OnSimulationTick);
  signalBus_.TryUnsubscribe<CoreGameSignals::RegisterGridEntity>(this, &GridEntityTickManager::OnRegisterGridEntity);
  signalBus_.TryUnsubscribe<CoreGameSignals::AvailableExitsChanged>(this,
                                                                    &GridEntityTickManager::OnAvailableExitsChanged);
  signalBus_.TryUnsubscribe<MetaGameSignals::MapSelected>(this, &GridEntityTickManager::OnMapSelected);
}

void GridEntityTickManager::OnSimulationTick() {
  if (isStop_) return;
  std::vector<IGridEntity*> pending;
  // A copy: an entity's tick may fire signals that register further entities.
  const std::vector<IGridEntity*> order = entities_;
  for (IGridEntity* entity : order) {
    if (!entity->SimulationTick()) {
      pending.push_back(entity);
    } else {
      // A success may have cleared the way for those ahead in the order, so they try again before
      // the next entity acts. If A is blocked, B succeeds and C follows, the calls run A, B, A, C.
      pending = Retry(pending);
    }
  }
  // Entities still pending get a last try; whoever fails here waits for the next tick.
  Retry(pending);
  Sort();
}

std::vector<IGridEntity*> GridEntityTickManager::Retry(const std::vector<IGridEntity*>& pending) {
  std::vector<IGridEntity*> remaining = pending;
  while (!remaining.empty()) {
    const std::vector<IGridEntity*> snapshot = remaining;
    bool removedAny = false;
    for (IGridEntity* entity : snapshot) {
      if (entity->SimulationTick()) {
        std::erase(remaining, entity);
        removedAny = true;
      }
    }
    // A full pass without a success ends the retries, and each other pass shortens the list, so
    // three pending entities cost at most 3 + 2 + 1 calls.
    if (!removedAny) break;
  }
  return remaining;
}

void GridEntityTickManager::OnRegisterGridEntity(const CoreGameSignals::RegisterGridEntity& signal) {
  if (!signal.GridEntity) return;
  entities_.push_back(signal.GridEntity);
  Sort();
}

void GridEntityTickManager::OnAvailableExitsChanged(const CoreGameSignals::AvailableExitsChanged& signal) {
  isStop_ = signal.AvailableExits.empty();
}

void GridEntityTickManager::OnMapSelected() {
  // A newly selected level starts with all its exits open.
  isStop_ = false;
}

void GridEntityTickManager::Sort() {
  std::stable_sort(entities_.begin(), entities_.end(),
                   [](const IGridEntity* a, const IGridEntity* b) { return WalkPriority(a) > WalkPriority(b); });
}
