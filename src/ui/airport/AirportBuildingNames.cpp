/*
 * Maps a building to its three spellings and turns two kinds of name back into a building. The
 * reverse lookups hold no table of their own: they run the forward function over SelectionOrder,
 * so a building absent from that array cannot be found by name.
 */
#include "ui/airport/AirportBuildingNames.h"

namespace AirportBuildingNames {

std::string_view RequestName(AirportBuilding building) {
  switch (building) {
    case AirportBuilding::HOTEL:
      return "hotel";
    case AirportBuilding::HANGAR:
      return "hangar";
    case AirportBuilding::COFFE_SHOP:
      return "coffeeShop";
    case AirportBuilding::TERMINAL:
      return "terminal";
    case AirportBuilding::TOWER:
      return "tower";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

std::optional<AirportBuilding> FromRequestName(std::string_view name) {
  for (AirportBuilding building : SelectionOrder) {
    if (RequestName(building) == name) return building;
  }
  // Names match exactly, case included: "coffeeshop" gives nullopt.
  return std::nullopt;
}

std::string_view DisplayName(AirportBuilding building) {
  switch (building) {
    case AirportBuilding::HOTEL:
      return "Hotel";
    case AirportBuilding::HANGAR:
      return "Hangar";
    case AirportBuilding::COFFE_SHOP:
      return "Coffee Shop";
    case AirportBuilding::TERMINAL:
      return "Terminal";
    case AirportBuilding::TOWER:
      return "Tower";
  }
  return "";
}

std::string_view TermName(AirportBuilding building) {
  // Only the coffee shop's term differs from its label.
  return building == AirportBuilding::COFFE_SHOP ? "Restaurant" : DisplayName(building);
}

std::optional<AirportBuilding> FromEnumName(std::string_view name) {
  for (AirportBuilding building : SelectionOrder) {
    if (AirportBuildingName(building) == name) return building;
  }
  return std::nullopt;
}

}  // namespace AirportBuildingNames
