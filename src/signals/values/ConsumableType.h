// ConsumableType: booster kinds and passenger-placing tools. The catalogue
// and inventory id of a kind is its value in decimal ("0", "201").
#pragma once

enum class ConsumableType : int {
  EMPTY = -1,
  ENERGY_DRINK = 0,
  SKATES = 1,
  HEADPHONES = 2,
  VIP_TICKET = 3,
  GLUE = 4,
  MOP = 5,
  STEWARD = 6,
  BEVERAGE_CART = 7,
  EXTREME_FAST_PASSENGER_1 = 100,
  EXTREME_FAST_PASSENGER_2 = 101,
  EXTREME_FAST_PASSENGER_3 = 102,
  FAST_PASSENGER_1 = 111,
  FAST_PASSENGER_2 = 112,
  FAST_PASSENGER_3 = 113,
  SLOW_PASSENGER_1 = 121,
  SLOW_PASSENGER_2 = 122,
  SLOW_PASSENGER_3 = 123,
  EXTREME_SLOW_PASSENGER_1 = 131,
  EXTREME_SLOW_PASSENGER_2 = 132,
  EXTREME_SLOW_PASSENGER_3 = 133,
  KEY_CHARACTER_TOGGLE = 201,
  CLEAR_SEAT = 202,
  FIELD_PRIORITY = 203,
  SPLIT_GANGWAY = 204,
};
