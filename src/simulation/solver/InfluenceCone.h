// InfluenceCone: for one arrangement and door state, the cells whose
// contents each key character's outcome (out within the turns or not) can
// depend on. A search uses it to tell, without a run, that a drag leaves
// every key character's outcome as it was in the arrangement dragged from.
//
// Why it holds. A passenger's run depends only on its own values and on the
// cells it tries to step onto: whether the cell is taken at that moment
// (which depends on who moves into or out of it earlier in the tick, a
// relative order that depends only on the two passengers' own walk
// priorities), and the drink lying there. Another passenger's step in the
// same tick changes nothing else: a walker blocked with a delay to count
// counts it down once in the retries whoever triggers them, one without a
// delay steps exactly when its own target is freed. Routes are fixed by the
// door state and the cell a walker starts from; its steps come no earlier
// than its free-way pace (first step the tick after it stands up, then one
// every MovementDelay + 1 ticks), and a key character whose step onto a cell
// comes later than the turns allow for the rest of its way stays. So a
// passenger matters to a key character only if it can stand on a cell the key
// character (or, in turn, a passenger that matters) tries before that try's
// last useful tick; the closure of that relation, from the actual passengers'
// values, is the key character's cone. Contents outside it, and a passenger
// placed outside it that cannot reach a cell it reads in time, change
// nothing for that key character.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/fast/FastLevel.h"

class FastRun;

class InfluenceCone final {
 public:
  // At most this many key characters are told apart; a level with more is
  // never cut (Usable is false).
  static constexpr int MaxKeys = 64;

  explicit InfluenceCone(const FastLevel& level);

  bool Usable() const { return usable_; }
  // The bit of each key character, by passenger id (-1 for the others).
  int KeyBit(int passengerId) const { return keyBit_[static_cast<size_t>(passengerId)]; }

  // The cones of every key character in the arrangement `run` (before its
  // run), for the routes of `doorState`.
  void Compute(const FastRun& run, int doorState);

  // The key characters whose outcome an exchange of the contents of cells
  // `a` and `b` (a move when one is free) may change; 0: none.
  std::uint64_t DragMask(const FastRun& run, std::uint16_t a, std::uint16_t b);

 private:
  struct Visit {
    std::int32_t passenger;
    std::int32_t earliest;  // the first tick it can stand on the cell
  };

  // The cells a passenger starting on `cell` steps onto, first step first.
  const std::uint16_t* WalkBegin(int doorState, std::uint16_t cell) const {
    return walkCells_.data() + walkOffset_[static_cast<size_t>(doorState * cells_ + cell)];
  }
  const std::uint16_t* WalkEnd(int doorState, std::uint16_t cell) const {
    return walkCells_.data() + walkOffset_[static_cast<size_t>(doorState * cells_ + cell) + 1];
  }
  static std::int32_t FirstStep(float standUpPriority);
  // The key characters for which a passenger of these values placed on
  // `cell` could stand on a cell of their cone in time.
  std::uint64_t PlacedMask(std::int32_t firstStep, std::int32_t delay, std::uint16_t cell);

  const FastLevel& level_;
  int cells_ = 0;
  int keys_ = 0;
  bool usable_ = true;
  std::int32_t lastTick_ = 0;
  std::vector<int> keyBit_;
  std::vector<std::uint32_t> walkOffset_;  // DoorStates * cells + 1
  std::vector<std::uint16_t> walkCells_;

  // Of the last Compute:
  int doorState_ = 0;
  std::vector<std::uint64_t> cellMask_;     // per cell, the key characters whose cone holds it
  std::vector<std::int32_t> readBy_;        // per key and cell, the last tick a try of it matters; -1: none
  std::vector<std::vector<Visit>> visits_;  // per cell, who can stand on it and from when
  std::vector<std::int32_t> deadline_;      // per passenger, working
  std::vector<std::uint16_t> work_;
  struct Placed {
    std::int32_t firstStep;
    std::int32_t delay;
    std::vector<std::uint64_t> mask;  // per cell
  };
  std::vector<Placed> placed_;
};
