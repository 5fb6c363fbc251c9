#pragma once

class IGridEntityTickManager {
 public:
  virtual ~IGridEntityTickManager() = default;
  // Forgets every registered entity.
  virtual void Clear() = 0;
};
