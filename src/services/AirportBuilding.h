#pragma once

// AirportProgress.Building; the names appear in catalogue ids
// ("upgrade_" + name + "_" + n).
enum class AirportBuilding : int { HOTEL = 1, HANGAR = 2, COFFE_SHOP = 3, TERMINAL = 4, TOWER = 5 };

struct AirportProgress {
  using Building = AirportBuilding;
};
