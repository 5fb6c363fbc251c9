// FastRun: one run of a FastLevel with the game's rules of a simulation
// phase -- the drags and door presses of the swap phase as the drag and drop
// and the door buttons apply them, then tick by tick the game model's turn
// count and end of the run, the tick manager's order and retries, and the
// passengers' five states -- on flat arrays, without signals, without an
// allocation per tick. The state is a plain value: copy a run to branch a
// search from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulation/evaluation/Evaluation.h"
#include "simulation/fast/FastLevel.h"
#include "simulation/grid/CellPosition.h"

// What a run reports as it goes, for traces; the run calls it only when given.
class FastTraceSink {
 public:
  virtual ~FastTraceSink() = default;
  virtual void OnMove(int passengerIndex, std::int32_t x, std::int32_t y) = 0;
  virtual void OnDeboarded(int passengerIndex) = 0;
  virtual void OnTickEnd(int tick, std::int32_t remainingTurns) = 0;
};

struct FastRunOutcome {
  bool ended = false;     // false: the run had not ended after maxTicks ticks
  bool givenUp = false;   // stopped early: fewer key characters than asked for could still get out
  int stillPossible = 0;  // when given up: the key characters out and those that could still get out
  Evaluation result = Evaluation::FAILED;
  int deboardedKeyCharacters = 0;
  int totalKeyCharacters = 0;
  int required = 0;
  int ticks = 0;
  int usedSwaps = 0;
  int remainingTurns = 0;
};

class FastRun final {
 public:
  explicit FastRun(const FastLevel& level);
  FastRun(const FastRun&) = default;
  FastRun& operator=(const FastRun&) = default;

  const FastLevel& Level() const { return *level_; }

  // Why the drag of the passenger on `from` dropped on `to` is refused, in
  // the words of `offboard-sim run`, or none when it is allowed.
  std::optional<std::string> DragRefusal(CellPosition from, CellPosition to) const;
  // Applies an allowed drag (see DragRefusal): an exchange with the
  // passenger there or a move to the free cell, one swap used.
  void Drag(std::uint16_t from, std::uint16_t to);
  // Presses a door button; false when it is hidden on this level.
  bool PressDoor(DoorControlDoor door);

  // For an optimistic bound: every other passenger leaves the grid and the
  // drinks dry up, so nobody stands in the way of `id` or slows it.
  void KeepOnly(int id);

  // The simulation phase until the game model asks for the evaluation.
  // With `needed` above 0 the run is given up once fewer key characters
  // than that are out or can still get out: one whose steps to an exit,
  // at the fastest its delay allows, take more ticks than are left stays.
  FastRunOutcome Run(int maxTicks, FastTraceSink* trace = nullptr, int needed = 0);

  // After a run: the steps the key characters still on the grid have left
  // to an exit, 1000 for one without a way out; a search's measure of how
  // close a run came.
  int KeyStepsLeft() const;

  // The arrangement, for a search: who stands where, their values, the
  // drinks left, the door state and the swaps used.
  int OccupantOf(std::uint16_t cell) const { return occupant_[cell]; }
  const FastPassenger& Passenger(int id) const { return walkers_[static_cast<size_t>(id)].values; }
  int PassengerCount() const { return static_cast<int>(walkers_.size()); }
  // False once the passenger has left the grid through an exit.
  bool OnGrid(int id) const { return walkers_[static_cast<size_t>(id)].onGrid; }
  std::int32_t DrinkAt(std::uint16_t cell) const { return drinks_[cell]; }
  int DoorState() const { return doorState_; }
  std::int32_t UsedSwaps() const { return usedSwaps_; }

 private:
  enum class State : std::uint8_t { WaitToRaise, WaitToWalk, WalkToAisle, WalkToExit, Final };
  enum class Step : std::uint8_t { Waiting, Blocked, Stepped };

  struct Walker {
    FastPassenger values;
    State state = State::WaitToRaise;
    bool finished = false;
    bool hasPath = true;  // a passenger starts with an empty path, not none
    bool hasTarget = false;
    bool onGrid = true;
    std::int32_t ticksActive = 0;
    std::int32_t tickDelay = 0;
    std::uint16_t target = 0;
    const std::uint16_t* next = nullptr;  // the remaining points of the path
    const std::uint16_t* end = nullptr;
  };

  void Place(int id, std::uint16_t cell);
  void Remove(int id);
  void TeleportTo(int id, std::uint16_t cell);
  void EnterState(Walker& walker, int id);
  bool TickPassenger(int id);
  bool TickActive(int id);
  bool StillBlocked(const Walker& walker) const;
  // The cell whose being taken keeps the walker StillBlocked, NoCell when
  // its next tick acts whatever the cell holds.
  std::uint16_t BlockedOn(const Walker& walker) const;
  int StepsLeft(const Walker& walker) const;
  int TicksToExit(const Walker& walker) const;
  bool KeepsTo(const Walker& other, std::uint16_t cell, const std::uint16_t* rest, const std::uint16_t* end) const;
  int TicksToExitInLine(const Walker& walker) const;
  Step TryStep(Walker& walker, int id);
  // A walker waiting for the retries of a tick, with its BlockedOn: only
  // its own tick changes that, so a retry pass reads one cell for those
  // still blocked instead of the walker.
  struct Pending {
    std::uint16_t id;
    std::uint16_t blockedOn;
  };
  static constexpr std::uint16_t NoCell = 0xFFFF;
  bool StillBlocked(const Pending& entry) const { return entry.blockedOn != NoCell && occupant_[entry.blockedOn] >= 0; }
  void RetryPending(std::vector<Pending>& pending);
  void SortByWalkPriority();

  const FastLevel* level_;
  std::vector<Walker> walkers_;
  std::vector<std::int16_t> occupant_;
  std::vector<std::int32_t> drinks_;
  int doorState_ = 0;
  bool tickManagerStopped_ = false;
  std::int32_t usedSwaps_ = 0;
  std::int32_t remainingTurns_ = 0;
  int keyCharactersOnGrid_ = 0;
  int deboardedKeyCharacters_ = 0;
  FastTraceSink* trace_ = nullptr;
  // False while every pending walker is StillBlocked: a cell freed or a
  // walker pending with a delay to count makes it true.
  bool retryMayAct_ = false;
  // Per cell, the walkers whose pending target it is: freeing another cell
  // cannot unblock anyone.
  std::vector<std::uint8_t> targetedBy_;
  // A walk priority changed since order_ was last sorted.
  bool orderDirty_ = false;
  // Working lists of a tick, kept to spare allocations.
  std::vector<std::uint16_t> order_;
  std::vector<Pending> pending_;
};
