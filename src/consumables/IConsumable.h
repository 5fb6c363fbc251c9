// IConsumable: one booster, made for one application.
#pragma once

#include "signals/values/ConsumableType.h"

class IMapTile;

class IConsumable {
 public:
  virtual ~IConsumable() = default;
  // True when the booster accepted the tile and took effect; a refused tile
  // is left unchanged.
  virtual bool Apply(IMapTile* tile) = 0;
  virtual ConsumableType Type() const = 0;
  // Ticks the effect lasts, -1 for the rest of the run; nothing reads it.
  virtual int Duration() const = 0;
};
