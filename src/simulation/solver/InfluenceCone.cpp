/*
 * Works out which key characters a swap of two cells could affect, as a mask with one bit per key
 * character. The constructor lays down the unhindered walk from each cell for each door state.
 * Compute then finds, for one run, which cells each key character depends on and until which tick,
 * and through them which passengers. DragMask combines those tables for the two cells, so Compute
 * must come first.
 */
#include "simulation/solver/InfluenceCone.h"

#include <algorithm>
#include <cmath>

#include "simulation/fast/FastRun.h"

InfluenceCone::InfluenceCone(const FastLevel& level) : level_(level), cells_(level.CellCount()) {
  lastTick_ = std::max(1, level.RemainingTurns());
  const auto& passengers = level.Passengers();
  keyBit_.assign(passengers.size(), -1);
  for (size_t id = 0; id < passengers.size(); ++id) {
    if (!passengers[id].isKeyCharacter) continue;
    // Key characters beyond MaxKeys get no bit, and usable_ records that the masks are incomplete.
    if (keys_ == MaxKeys) {
      usable_ = false;
      break;
    }
    keyBit_[id] = keys_++;
  }

  // The walk from each cell as the walking states make it: the route to the
  // closest exit until an aisle cell is reached (or the route ends), then
  // the route from that cell.
  walkOffset_.assign(static_cast<size_t>(FastLevel::DoorStates * cells_) + 1, 0);
  for (int doorState = 0; doorState < FastLevel::DoorStates; ++doorState) {
    for (int start = 0; start < cells_; ++start) {
      // Written before the route test, so a cell without a route gets an empty range: the next
      // entry holds the same offset.
      walkOffset_[static_cast<size_t>(doorState * cells_ + start)] = static_cast<std::uint32_t>(walkCells_.size());
      const FastLevel::Route first = level.RouteFrom(doorState, static_cast<std::uint16_t>(start));
      if (!first.exists) continue;
      auto at = static_cast<std::uint16_t>(start);
      const std::uint16_t* next = first.begin;
      // The aisle is tested before stepping, as in WalkToAisleState, so a start on the aisle takes
      // nothing from the first route.
      while (level.Kind(at) != FastTileKind::Aisle && next != first.end) {
        at = *next++;
        walkCells_.push_back(at);
      }
      const FastLevel::Route rest = level.RouteFrom(doorState, at);
      if (rest.exists) walkCells_.insert(walkCells_.end(), rest.begin, rest.end);
    }
  }
  walkOffset_.back() = static_cast<std::uint32_t>(walkCells_.size());
  visits_.resize(static_cast<size_t>(cells_));
}

// The tick of the first step at the earliest: WaitToRaise ends in the first
// tick whose count exceeds the priority, WaitToWalk in the next, which is
// the first try of a step.
std::int32_t InfluenceCone::FirstStep(float standUpPriority) {
  // The cap keeps the cast to 32 bits in range for huge priorities.
  const double s = std::min<double>(standUpPriority, 1e6);
  // Priority 0 stands up in tick 1 and first steps in 2; priority 2.5 stands up in tick 3 and
  // first steps in 4.
  const double standsUp = s < 1.0 ? 1.0 : std::floor(s) + 1.0;
  return static_cast<std::int32_t>(standsUp) + 1;
}

void InfluenceCone::Compute(const FastRun& run, int doorState) {
  doorState_ = doorState;
  placed_.clear();
  cellMask_.assign(static_cast<size_t>(cells_), 0);
  // -1 means the key character does not depend on the cell; otherwise this is the last tick at
  // which the cell matters.
  readBy_.assign(static_cast<size_t>(keys_ * cells_), -1);
  for (auto& list : visits_) list.clear();
  const int count = run.PassengerCount();
  std::vector<std::int32_t> firstStep(static_cast<size_t>(count), 0);
  for (std::uint16_t cell = 0; cell < cells_; ++cell) {
    const int id = run.OccupantOf(cell);
    if (id < 0) continue;
    const FastPassenger& p = run.Passenger(id);
    const std::int32_t first = FirstStep(p.standUpPriority);
    firstStep[static_cast<size_t>(id)] = first;
    visits_[cell].push_back({id, 0});
    // Earliest ticks, as if nobody were in the way: first step 2 and delay 2 give 2, 5, 8.
    std::int32_t tick = first;
    for (const std::uint16_t* y = WalkBegin(doorState, cell); y != WalkEnd(doorState, cell); ++y) {
      visits_[*y].push_back({id, tick});
      tick += p.movementDelay + 1;
    }
  }

  for (std::uint16_t keyCell = 0; keyCell < cells_; ++keyCell) {
    const int key = run.OccupantOf(keyCell);
    if (key < 0 || keyBit_[static_cast<size_t>(key)] < 0) continue;
    const int bit = keyBit_[static_cast<size_t>(key)];
    std::int32_t* readBy = readBy_.data() + static_cast<size_t>(bit * cells_);
    work_.clear();
    auto raise = [&](std::uint16_t cell, std::int32_t until) {
      // A cell is queued again only when its tick grows, and no tick exceeds the highest one
      // raised at the start, so the work list runs empty.
      if (readBy[cell] >= until) return;
      readBy[cell] = until;
      work_.push_back(cell);
    };
    // The key character's own tries: the step onto a cell must come early
    // enough for the steps after it to reach the exit by the last tick.
    const FastPassenger& k = run.Passenger(key);
    const std::uint16_t* begin = WalkBegin(doorState, keyCell);
    const std::uint16_t* end = WalkEnd(doorState, keyCell);
    const auto steps = static_cast<std::int32_t>(end - begin);
    for (std::int32_t i = 0; i < steps; ++i) {
      const std::int32_t earliest = firstStep[static_cast<size_t>(key)] + i * (k.movementDelay + 1);
      // With lastTick_ 20, three steps and delay 1, the latest tries are 16, 18 and 20.
      const std::int32_t latest = lastTick_ - (steps - 1 - i) * (k.movementDelay + 1);
      // The gap to earliest is the same for each step, so a key character that cannot make it in
      // time raises no cell.
      if (earliest <= latest) raise(begin[i], latest);
    }
    deadline_.assign(static_cast<size_t>(count), -1);
    while (!work_.empty()) {
      const std::uint16_t cell = work_.back();
      work_.pop_back();
      const std::int32_t until = readBy[cell];
      for (const Visit& visit : visits_[cell]) {
        // A visitor that comes after the cell stops mattering cannot affect the key character
        // through it.
        if (visit.passenger == key || visit.earliest > until) continue;
        std::int32_t& deadline = deadline_[static_cast<size_t>(visit.passenger)];
        if (deadline >= until) continue;
        // Where it stands until `until` matters: so do the cells it tries by then.
        deadline = until;
        const FastPassenger& q = run.Passenger(visit.passenger);
        const std::uint16_t from = q.cell;
        std::int32_t tick = firstStep[static_cast<size_t>(visit.passenger)];
        for (const std::uint16_t* y = WalkBegin(doorState, from); y != WalkEnd(doorState, from) && tick <= until; ++y) {
          raise(*y, until);
          tick += q.movementDelay + 1;
        }
      }
    }
    const std::uint64_t mask = std::uint64_t{1} << bit;
    cellMask_[keyCell] |= mask;
    for (int cell = 0; cell < cells_; ++cell) {
      if (readBy[cell] >= 0) cellMask_[static_cast<size_t>(cell)] |= mask;
    }
    // Passengers that matter mark their start cells too, since taking one away changes what
    // happens later.
    for (int id = 0; id < count; ++id) {
      if (deadline_[static_cast<size_t>(id)] >= 0) cellMask_[run.Passenger(id).cell] |= mask;
    }
  }
}

// Cached per first step and delay, the two values that set a passenger's timing; the first call
// for a pair fills the masks for all start cells.
std::uint64_t InfluenceCone::PlacedMask(std::int32_t firstStep, std::int32_t delay, std::uint16_t cell) {
  Placed* placed = nullptr;
  for (Placed& p : placed_) {
    if (p.firstStep == firstStep && p.delay == delay) placed = &p;
  }
  if (!placed) {
    placed_.push_back({firstStep, delay, std::vector<std::uint64_t>(static_cast<size_t>(cells_), 0)});
    placed = &placed_.back();
    for (int from = 0; from < cells_; ++from) {
      std::uint64_t mask = 0;
      for (int bit = 0; bit < keys_; ++bit) {
        const std::int32_t* readBy = readBy_.data() + static_cast<size_t>(bit * cells_);
        std::int32_t tick = firstStep;
        const auto start = static_cast<std::uint16_t>(from);
        for (const std::uint16_t* y = WalkBegin(doorState_, start); y != WalkEnd(doorState_, start); ++y) {
          // With first step 2 and delay 2 the second cell is tried at 5: a readBy of 5 there sets
          // the bit, 4 does not.
          if (readBy[*y] >= tick) {
            mask |= std::uint64_t{1} << bit;
            break;
          }
          tick += delay + 1;
        }
      }
      placed->mask[static_cast<size_t>(from)] = mask;
    }
  }
  return placed->mask[cell];
}

std::uint64_t InfluenceCone::DragMask(const FastRun& run, std::uint16_t a, std::uint16_t b) {
  // Covers the two cells and what stood on them; PlacedMask looks at the cells walked to, not at
  // the start cell.
  std::uint64_t mask = cellMask_[a] | cellMask_[b];
  // Each passenger moved, from its new cell.
  const int atA = run.OccupantOf(a);
  const int atB = run.OccupantOf(b);
  if (atA >= 0) {
    const FastPassenger& p = run.Passenger(atA);
    mask |= PlacedMask(FirstStep(p.standUpPriority), p.movementDelay, b);
  }
  if (atB >= 0) {
    const FastPassenger& p = run.Passenger(atB);
    mask |= PlacedMask(FirstStep(p.standUpPriority), p.movementDelay, a);
  }
  return mask;
}
