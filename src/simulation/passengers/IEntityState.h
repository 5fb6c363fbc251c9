// IEntityState: one step of a passenger's chain of states. Every passenger
// has state objects of its own, which keep per-passenger counters.
#pragma once

class IGridEntity;

class IEntityState {
 public:
  virtual ~IEntityState() = default;
  virtual bool IsFinished() const = 0;
  // False when the entity was blocked.
  virtual bool SimulationTick(IGridEntity& entity) = 0;
  virtual void Enter(IGridEntity& entity) = 0;
};
