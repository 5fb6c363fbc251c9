// WallMapTile: a wall or any cell nobody should enter.
#pragma once

#include "simulation/grid/BaseMapTile.h"

class WallMapTile final : public BaseMapTile {
 public:
  using BaseMapTile::BaseMapTile;
};
