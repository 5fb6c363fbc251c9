// PassengerGridEntity.BalanceValues: the per-passenger numbers that drive the
// simulation. Shared by reference between the passenger, the level data and
// whatever changes it (tiles, modifiers, boosters); PassengerGridEntity
// aliases it as PassengerGridEntity::BalanceValues.
#pragma once

#include <cstdint>

#include "simulation/characters/CharacterDefinition.h"

struct PassengerBalanceValues {
  float StandUpPriority = 0.0f;        // ticks seated before standing up
  std::int32_t StartWalkPriority = 0;  // order of acting in a tick, higher first
  std::int32_t MovementDelay = 0;      // ticks waited between two steps
  bool IsKeyCharacter = false;         // deboarding is scored
  CharacterDefinition::SeatColor Color = CharacterDefinition::SeatColor::RED;

  friend bool operator==(const PassengerBalanceValues&, const PassengerBalanceValues&) = default;
};
