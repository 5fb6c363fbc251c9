// AirportProgress: the five building levels, stored as "airport_progress".
#pragma once

// AirportProgress.Building; the names appear in catalogue ids
// ("upgrade_" + name + "_" + n).
enum class AirportBuilding : int { HOTEL = 1, HANGAR = 2, COFFE_SHOP = 3, TERMINAL = 4, TOWER = 5 };

// The spelling is part of the catalogue ids: COFFE_SHOP with n = 2 gives "upgrade_COFFE_SHOP_2",
// so changing a name changes the id. A value outside the enum gives an empty string.
inline const char* AirportBuildingName(AirportBuilding building) {
  switch (building) {
    case AirportBuilding::HOTEL:
      return "HOTEL";
    case AirportBuilding::HANGAR:
      return "HANGAR";
    case AirportBuilding::COFFE_SHOP:
      return "COFFE_SHOP";
    case AirportBuilding::TERMINAL:
      return "TERMINAL";
    case AirportBuilding::TOWER:
      return "TOWER";
  }
  return "";
}

struct AirportProgress {
  using Building = AirportBuilding;

  int hotel = 0;
  int hangar = 0;
  int coffeShop = 0;
  int terminal = 0;
  int tower = 0;

  // Returns a reference, so Level(Building::HANGAR) = 2 writes hangar. TOWER leaves the switch and
  // reaches the final return, which gives every path a result.
  int& Level(Building building) {
    switch (building) {
      case Building::HOTEL:
        return hotel;
      case Building::HANGAR:
        return hangar;
      case Building::COFFE_SHOP:
        return coffeShop;
      case Building::TERMINAL:
        return terminal;
      case Building::TOWER:
        break;
    }
    return tower;
  }
  // Reuses the switch above; the reference is only read and returned as a copy, so the const
  // object is not modified.
  int Level(Building building) const { return const_cast<AirportProgress*>(this)->Level(building); }
  int Sum() const { return hotel + hangar + coffeShop + terminal + tower; }
  bool operator==(const AirportProgress&) const = default;
};
