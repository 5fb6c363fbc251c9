#pragma once

class IGridEntity;

class IGridEntityTickManager {
 public:
  virtual ~IGridEntityTickManager() = default;
  // Forgets every registered entity.
  virtual void Clear() = 0;
  // Forgets one entity (taken off the board while the run goes on), so it
  // does not act again; one that is not registered changes nothing.
  virtual void Unregister(IGridEntity& entity) = 0;
};
