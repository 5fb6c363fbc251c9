// The names a building goes by: in the upgrade pop-up's request
// ("coffeeShop"), on its name label ("Coffee Shop") and in the detail
// pop-up's term keys ("airport_info_Restaurant_2").
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "signals/values/AirportBuilding.h"

namespace AirportBuildingNames {

// The order the upgrade pop-up picks the selected building in.
inline constexpr std::array<AirportBuilding, 5> SelectionOrder = {AirportBuilding::TERMINAL, AirportBuilding::HOTEL,
                                                                  AirportBuilding::TOWER, AirportBuilding::COFFE_SHOP,
                                                                  AirportBuilding::HANGAR};

// "tower", "hangar", "terminal", "coffeeShop", "hotel": what
// UISignals.ShowAirportUpgradePopUp carries.
std::string_view RequestName(AirportBuilding building);
std::optional<AirportBuilding> FromRequestName(std::string_view name);
// "Terminal", "Hotel", "Tower", "Coffee Shop", "Hangar".
std::string_view DisplayName(AirportBuilding building);
// "Hotel", "Hangar", "Restaurant", "Terminal", "Tower".
std::string_view TermName(AirportBuilding building);
// The template field form of the enumeration ("COFFE_SHOP").
std::optional<AirportBuilding> FromEnumName(std::string_view name);

}  // namespace AirportBuildingNames
