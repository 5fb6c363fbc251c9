/*
 * Maps each booster kind to its enumerator's spelling for log messages, such as the warning
 * ConsumableSystem writes when a selected kind yields no booster.
 */
#include "consumables/ConsumableTypeName.h"

// The switch has no default, so compilers that check enum switches can warn when a new kind is
// added without a name here.
std::string ConsumableTypeName(ConsumableType type) {
  switch (type) {
    // EMPTY has a name although the factory makes nothing for it, so a warning about selecting it
    // shows the word and not a number.
    case ConsumableType::EMPTY:
      return "EMPTY";
    case ConsumableType::ENERGY_DRINK:
      return "ENERGY_DRINK";
    case ConsumableType::SKATES:
      return "SKATES";
    case ConsumableType::HEADPHONES:
      return "HEADPHONES";
    case ConsumableType::VIP_TICKET:
      return "VIP_TICKET";
    case ConsumableType::GLUE:
      return "GLUE";
    case ConsumableType::MOP:
      return "MOP";
    case ConsumableType::STEWARD:
      return "STEWARD";
    case ConsumableType::BEVERAGE_CART:
      return "BEVERAGE_CART";
    case ConsumableType::EXTREME_FAST_PASSENGER_1:
      return "EXTREME_FAST_PASSENGER_1";
    case ConsumableType::EXTREME_FAST_PASSENGER_2:
      return "EXTREME_FAST_PASSENGER_2";
    case ConsumableType::EXTREME_FAST_PASSENGER_3:
      return "EXTREME_FAST_PASSENGER_3";
    case ConsumableType::FAST_PASSENGER_1:
      return "FAST_PASSENGER_1";
    case ConsumableType::FAST_PASSENGER_2:
      return "FAST_PASSENGER_2";
    case ConsumableType::FAST_PASSENGER_3:
      return "FAST_PASSENGER_3";
    case ConsumableType::SLOW_PASSENGER_1:
      return "SLOW_PASSENGER_1";
    case ConsumableType::SLOW_PASSENGER_2:
      return "SLOW_PASSENGER_2";
    case ConsumableType::SLOW_PASSENGER_3:
      return "SLOW_PASSENGER_3";
    case ConsumableType::EXTREME_SLOW_PASSENGER_1:
      return "EXTREME_SLOW_PASSENGER_1";
    case ConsumableType::EXTREME_SLOW_PASSENGER_2:
      return "EXTREME_SLOW_PASSENGER_2";
    case ConsumableType::EXTREME_SLOW_PASSENGER_3:
      return "EXTREME_SLOW_PASSENGER_3";
    case ConsumableType::KEY_CHARACTER_TOGGLE:
      return "KEY_CHARACTER_TOGGLE";
    case ConsumableType::CLEAR_SEAT:
      return "CLEAR_SEAT";
    case ConsumableType::FIELD_PRIORITY:
      return "FIELD_PRIORITY";
    case ConsumableType::SPLIT_GANGWAY:
      return "SPLIT_GANGWAY";
  }
  // Reached only when no case matched, for example by a number cast to the enum; a value of 999
  // without an enumerator gives "999".
  return std::to_string(static_cast<int>(type));
}
