// PassengerSeatTile: a seat. Links only sideways, along its row of seats.
#pragma once

#include "simulation/grid/BaseMapTile.h"

class PassengerSeatTile final : public BaseMapTile {
 public:
  using BaseMapTile::BaseMapTile;
};
