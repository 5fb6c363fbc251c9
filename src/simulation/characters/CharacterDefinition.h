// CharacterDefinition: the authored default balance values of one passenger
// kind ("Assets/Data/FastPassenger2", ...). Levels carry their own values;
// only the passenger-placing boosters read these.
#pragma once

#include <cstdint>

struct CharacterDefinition {
  enum class SeatColor : int { RED = 0, YELLOW = 1, GREEN = 2, BLUE = 3 };

  float StandUpPriority = 0.0f;        // ticks seated before standing up
  std::int32_t StartWalkPriority = 0;  // higher acts first
  std::int32_t MovementDelay = 0;      // ticks waited between two steps
  SeatColor Color = SeatColor::RED;
};
