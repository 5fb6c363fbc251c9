#include "simulation/fast/FastRun.h"

#include <algorithm>

#include "simulation/evaluation/EvaluationResults.h"

namespace {

std::string Describe(CellPosition cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

}  // namespace

FastRun::FastRun(const FastLevel& level)
    : level_(&level),
      occupant_(static_cast<size_t>(level.CellCount()), -1),
      drinks_(level.DrinkDurabilities()),
      usedSwaps_(level.UsedSwaps()),
      remainingTurns_(level.RemainingTurns()) {
  const auto& passengers = level.Passengers();
  walkers_.resize(passengers.size());
  for (size_t id = 0; id < passengers.size(); ++id) {
    walkers_[id].values = passengers[id];
    occupant_[passengers[id].cell] = static_cast<std::int16_t>(id);
    if (passengers[id].isKeyCharacter) ++keyCharactersOnGrid_;
  }
  targetedBy_.assign(static_cast<size_t>(level.CellCount()), 0);
  order_.reserve(passengers.size());
  pending_.reserve(passengers.size());
}

std::optional<std::string> FastRun::DragRefusal(CellPosition from, CellPosition to) const {
  for (CellPosition cell : {from, to}) {
    if (!level_->Inside(cell.x, cell.y)) {
      return Describe(cell) + " lies outside the " + std::to_string(level_->SizeX()) + " x " +
             std::to_string(level_->SizeY()) + " grid";
    }
  }
  const int dragged = occupant_[level_->CellOf(from.x, from.y)];
  if (dragged < 0) return "no passenger stands on " + Describe(from);
  if (Passenger(dragged).isKeyCharacter) return "the passenger on " + Describe(from) + " is a key character";
  if (usedSwaps_ >= level_->TotalSwaps()) {
    return "no swaps left (" + std::to_string(usedSwaps_) + " of " + std::to_string(level_->TotalSwaps()) + " used)";
  }
  if (from == to) return "the two cells are the same";
  const std::uint16_t target = level_->CellOf(to.x, to.y);
  const int occupant = occupant_[target];
  if (occupant >= 0 && Passenger(occupant).isKeyCharacter) {
    return "the passenger on " + Describe(to) + " is a key character";
  }
  const FastTileKind kind = level_->Kind(target);
  if (occupant < 0 && kind != FastTileKind::Seat && kind != FastTileKind::Aisle) {
    return Describe(to) + " is free but neither a seat nor an aisle cell";
  }
  return std::nullopt;
}

void FastRun::Drag(std::uint16_t from, std::uint16_t to) {
  const int dragged = occupant_[from];
  const int occupant = occupant_[to];
  if (occupant >= 0) {
    // occupant.SwapPosition(dragged): the occupant leaves its tile, the
    // dragged passenger is teleported onto it, then the occupant onto the
    // dragged one's old cell.
    Remove(occupant);
    TeleportTo(dragged, to);
    Place(occupant, from);
  } else {
    TeleportTo(dragged, to);
  }
  ++usedSwaps_;
}

bool FastRun::PressDoor(DoorControlDoor door) {
  if (!level_->DoorButtonVisible(door)) return false;
  doorState_ = level_->Pressed(doorState_, door);
  // Closing a door uses a swap; every change publishes the open exits, and
  // none open stops the tick manager.
  if (level_->ButtonExitClosed(doorState_, door)) ++usedSwaps_;
  tickManagerStopped_ = !level_->AnyExitOpen(doorState_);
  return true;
}

void FastRun::KeepOnly(int id) {
  for (int other = 0; other < PassengerCount(); ++other) {
    Walker& walker = walkers_[static_cast<size_t>(other)];
    if (other == id || !walker.onGrid) continue;
    if (occupant_[walker.values.cell] == other) occupant_[walker.values.cell] = -1;
    walker.onGrid = false;
    if (walker.values.isKeyCharacter) --keyCharactersOnGrid_;
  }
  std::fill(drinks_.begin(), drinks_.end(), 0);
}

// The steps the walker takes to an exit on a free way: along its path to
// the first aisle cell (where the walk to the exit takes a route of its own,
// which may differ from the rest of the path), then that route; 1000 for one
// that will have no path.
int FastRun::StepsLeft(const Walker& walker) const {
  const auto routeLength = [this](std::uint16_t cell) {
    const FastLevel::Route route = level_->RouteFrom(doorState_, cell);
    return route.exists ? static_cast<int>(route.end - route.begin) : 1000;
  };
  if (walker.state == State::Final) return 0;
  if (walker.state == State::WalkToExit) {
    return walker.hasPath ? static_cast<int>(walker.end - walker.next) + (walker.hasTarget ? 1 : 0) : 1000;
  }
  const std::uint16_t* next = walker.next;
  const std::uint16_t* end = walker.end;
  bool hasTarget = walker.hasTarget;
  if (walker.state == State::WalkToAisle) {
    if (!walker.hasPath) return 1000;
  } else {
    const FastLevel::Route route = level_->RouteFrom(doorState_, walker.values.cell);
    if (!route.exists) return 1000;
    next = route.begin;
    end = route.end;
    hasTarget = false;
  }
  std::uint16_t at = walker.values.cell;
  int steps = 0;
  while (level_->Kind(at) != FastTileKind::Aisle && (hasTarget || next != end)) {
    at = hasTarget ? walker.target : *next++;
    hasTarget = false;
    ++steps;
  }
  return steps + routeLength(at);
}

// The fewest ticks before the walker's last step: after a step its delay
// counts down one a tick (it is not retried), so steps come at least
// MovementDelay + 1 ticks apart, and a delay only grows; the next step of
// one already walking waits for its counter to run out.
int FastRun::TicksToExit(const Walker& walker) const {
  const int steps = StepsLeft(walker);
  if (steps == 0) return 0;
  const bool walking = walker.state == State::WalkToAisle || walker.state == State::WalkToExit;
  const int first = walking ? std::max(0, walker.tickDelay) + 1 : 1;
  return first + (steps - 1) * (walker.values.movementDelay + 1);
}

// Whether `other`, standing on `cell`, walks exactly the cells [rest, end)
// to its exit: it keeps to the way of the one behind it.
bool FastRun::KeepsTo(const Walker& other, std::uint16_t cell, const std::uint16_t* rest,
                      const std::uint16_t* end) const {
  const std::uint16_t* begin = nullptr;
  const std::uint16_t* stop = nullptr;
  if (other.state == State::WalkToExit) {
    if (!other.hasPath) return false;
    begin = other.next - (other.hasTarget ? 1 : 0);
    stop = other.end;
  } else if (other.state != State::Final && level_->Kind(cell) == FastTileKind::Aisle) {
    // Not walking yet, or about to: on an aisle cell its walk to the exit
    // will take the route from there.
    const FastLevel::Route route = level_->RouteFrom(doorState_, cell);
    if (!route.exists) return false;
    begin = route.begin;
    stop = route.end;
  } else {
    return false;
  }
  return stop - begin == end - rest && std::equal(begin, stop, rest);
}

// TicksToExit, raised by those ahead on the walker's way to the exit who
// keep to it: nobody passes another on one line of cells, and of two on it
// the one behind steps onto the exit at least a tick later (it takes one
// step a tick, and the cell before the exit is free only once the one ahead
// has left it), so a slow passenger ahead sets the pace of all behind.
int FastRun::TicksToExitInLine(const Walker& walker) const {
  const int own = TicksToExit(walker);
  if (walker.state != State::WalkToExit || !walker.hasPath) return own;
  const std::uint16_t* begin = walker.next - (walker.hasTarget ? 1 : 0);
  int ahead = -1;  // the bound of the nearest one ahead found so far, from the exit back
  for (const std::uint16_t* at = walker.end; at != begin;) {
    --at;
    const int id = occupant_[*at];
    if (id < 0) continue;
    const Walker& other = walkers_[static_cast<size_t>(id)];
    if (!KeepsTo(other, *at, at + 1, walker.end)) continue;
    const int ticks = TicksToExit(other);
    ahead = ahead < 0 ? ticks : std::max(ticks, ahead + 1);
  }
  return ahead < 0 ? own : std::max(own, ahead + 1);
}

int FastRun::KeyStepsLeft() const {
  int steps = 0;
  for (const Walker& walker : walkers_) {
    if (walker.values.isKeyCharacter && walker.onGrid) steps += StepsLeft(walker);
  }
  return steps;
}

void FastRun::Place(int id, std::uint16_t cell) {
  Walker& walker = walkers_[static_cast<size_t>(id)];
  if (drinks_[cell] > 0) {
    walker.values.movementDelay += 1;
    --drinks_[cell];
  }
  occupant_[cell] = static_cast<std::int16_t>(id);
  const std::int32_t modifier = level_->PriorityModifier(cell);
  walker.values.startWalkPriority += modifier;
  if (modifier != 0) orderDirty_ = true;
  walker.values.cell = cell;
}

void FastRun::Remove(int id) {
  Walker& walker = walkers_[static_cast<size_t>(id)];
  const std::int32_t modifier = level_->PriorityModifier(walker.values.cell);
  walker.values.startWalkPriority -= modifier;
  if (modifier != 0) orderDirty_ = true;
  occupant_[walker.values.cell] = -1;
  if (targetedBy_[walker.values.cell] > 0) retryMayAct_ = true;
}

void FastRun::TeleportTo(int id, std::uint16_t cell) {
  if (occupant_[walkers_[static_cast<size_t>(id)].values.cell] == id) Remove(id);
  Place(id, cell);
}

void FastRun::EnterState(Walker& walker, int id) {
  switch (walker.state) {
    case State::WaitToRaise:
    case State::WaitToWalk:
      break;
    case State::WalkToAisle:
    case State::WalkToExit: {
      const FastLevel::Route route = level_->RouteFrom(doorState_, walker.values.cell);
      walker.hasPath = route.exists;
      walker.next = route.begin;
      walker.end = route.end;
      if (walker.hasTarget) --targetedBy_[walker.target];
      walker.hasTarget = false;
      walker.tickDelay = walker.state == State::WalkToExit ? walker.values.movementDelay : 0;
      break;
    }
    case State::Final:
      if (walker.onGrid && occupant_[walker.values.cell] == id) {
        Remove(id);
        walker.onGrid = false;
        if (walker.values.isKeyCharacter) {
          --keyCharactersOnGrid_;
          ++deboardedKeyCharacters_;
        }
        if (trace_) trace_->OnDeboarded(walker.values.traceIndex);
      }
      break;
  }
}

FastRun::Step FastRun::TryStep(Walker& walker, int id) {
  if (--walker.tickDelay >= 0) return Step::Waiting;
  walker.tickDelay = walker.values.movementDelay;
  if (!walker.hasTarget) {
    walker.target = *walker.next++;
    walker.hasTarget = true;
    ++targetedBy_[walker.target];
  }
  if (occupant_[walker.target] >= 0) return Step::Blocked;
  --targetedBy_[walker.target];
  Remove(id);
  Place(id, walker.target);
  walker.hasTarget = false;
  if (trace_) trace_->OnMove(walker.values.traceIndex, level_->XOf(walker.target), level_->YOf(walker.target));
  return Step::Stepped;
}

// A walker whose last step was blocked, with no delay to count, whose
// target is still taken: its tick would count the delay to -1, set it back
// to 0, find the target taken and report the block, changing nothing. Such
// calls, most of the retries in a queue, are answered without making them.
inline std::uint16_t FastRun::BlockedOn(const Walker& walker) const {
  const bool waitsForCell =
      walker.hasTarget && walker.tickDelay == 0 && walker.values.movementDelay == 0 &&
      (walker.state == State::WalkToExit ||
       (walker.state == State::WalkToAisle && level_->Kind(walker.values.cell) != FastTileKind::Aisle));
  return waitsForCell ? walker.target : NoCell;
}

inline bool FastRun::StillBlocked(const Walker& walker) const {
  const std::uint16_t cell = BlockedOn(walker);
  return cell != NoCell && occupant_[cell] >= 0;
}

inline bool FastRun::TickPassenger(int id) {
  // Most ticks of a run are of passengers still seated or already out.
  Walker& walker = walkers_[static_cast<size_t>(id)];
  if (walker.state == State::Final) return true;
  if (walker.state == State::WaitToRaise &&
      !(walker.values.standUpPriority < static_cast<float>(walker.ticksActive + 1))) {
    ++walker.ticksActive;
    return true;
  }
  return TickActive(id);
}

bool FastRun::TickActive(int id) {
  Walker& walker = walkers_[static_cast<size_t>(id)];
  if (StillBlocked(walker)) return false;
  while (true) {
    bool result = true;
    switch (walker.state) {
      case State::WaitToRaise:
        ++walker.ticksActive;
        if (walker.values.standUpPriority < static_cast<float>(walker.ticksActive)) walker.finished = true;
        break;
      case State::WaitToWalk:
        ++walker.ticksActive;
        walker.finished = walker.ticksActive > 1;
        break;
      case State::WalkToAisle:
        if (!walker.hasPath) break;
        if ((walker.next == walker.end && !walker.hasTarget) ||
            level_->Kind(walker.values.cell) == FastTileKind::Aisle) {
          walker.finished = true;
          break;
        }
        result = TryStep(walker, id) != Step::Blocked;
        break;
      case State::WalkToExit: {
        if (!walker.hasPath) break;
        if (walker.next == walker.end && !walker.hasTarget) {
          walker.finished = true;
          break;
        }
        const Step step = TryStep(walker, id);
        if (step == Step::Stepped && walker.next == walker.end) walker.finished = true;
        result = step != Step::Blocked;
        break;
      }
      case State::Final:
        return true;
    }
    if (!walker.finished) return result;
    walker.state = static_cast<State>(static_cast<int>(walker.state) + 1);
    walker.finished = false;
    walker.ticksActive = 0;
    EnterState(walker, id);
  }
}

void FastRun::RetryPending(std::vector<Pending>& pending) {
  while (true) {
    bool anyCanAct = false;
    for (const Pending& entry : pending) {
      if (!StillBlocked(entry)) {
        anyCanAct = true;
        break;
      }
    }
    if (!anyCanAct) {
      retryMayAct_ = false;
      return;
    }
    // One pass over the remaining walkers in their order; a retry never adds
    // to the list, so those still blocked keep their order in place.
    size_t kept = 0;
    for (size_t k = 0; k < pending.size(); ++k) {
      const Pending entry = pending[k];
      if (StillBlocked(entry)) {
        pending[kept++] = entry;
      } else if (!TickPassenger(entry.id)) {
        pending[kept++] = {entry.id, BlockedOn(walkers_[entry.id])};
      }
    }
    const bool removedAny = kept < pending.size();
    pending.resize(kept);
    if (!removedAny) break;
  }
  retryMayAct_ = false;
  for (const Pending& entry : pending) {
    if (!StillBlocked(entry)) retryMayAct_ = true;
  }
}

void FastRun::SortByWalkPriority() {
  // Priorities change only on cells with a modifier; a sorted list with
  // none changed is its own stable sort.
  if (!orderDirty_) return;
  orderDirty_ = false;
  // Insertion sort: stable like the tick manager's sort, and quick on the
  // nearly sorted list a tick leaves.
  for (size_t i = 1; i < order_.size(); ++i) {
    const std::uint16_t id = order_[i];
    const std::int32_t priority = walkers_[id].values.startWalkPriority;
    size_t j = i;
    while (j > 0 && walkers_[order_[j - 1]].values.startWalkPriority < priority) {
      order_[j] = order_[j - 1];
      --j;
    }
    order_[j] = id;
  }
}

FastRunOutcome FastRun::Run(int maxTicks, FastTraceSink* trace, int needed) {
  trace_ = trace;
  // Registered in the map's order, column by column, bottom to top.
  order_.clear();
  for (int cell = 0; cell < level_->CellCount(); ++cell) {
    if (occupant_[static_cast<size_t>(cell)] >= 0) order_.push_back(static_cast<std::uint16_t>(occupant_[cell]));
  }
  orderDirty_ = true;
  SortByWalkPriority();

  FastRunOutcome outcome;
  bool triggered = false;
  const bool turnsCount = level_->AnyExitOpen(doorState_);
  while (!triggered && outcome.ticks < maxTicks) {
    ++outcome.ticks;
    // The game model first: count the turn, decide the end before anyone acts.
    if (turnsCount) {
      remainingTurns_ = std::max(0, remainingTurns_ - 1);
      if (remainingTurns_ <= 0 || keyCharactersOnGrid_ == 0) triggered = true;
    }
    if (!tickManagerStopped_) {
      pending_.clear();
      retryMayAct_ = false;
      for (std::uint16_t id : order_) {
        if (!TickPassenger(id)) {
          const Pending entry{id, BlockedOn(walkers_[id])};
          pending_.push_back(entry);
          if (!StillBlocked(entry)) retryMayAct_ = true;
        } else if (retryMayAct_ && !pending_.empty()) {
          RetryPending(pending_);
        }
      }
      if (retryMayAct_) RetryPending(pending_);
      SortByWalkPriority();
    }
    if (trace_) trace_->OnTickEnd(outcome.ticks, remainingTurns_);
    // Entities act in each of the remainingTurns_ ticks still to come.
    if (needed > 0 && turnsCount && !triggered) {
      int possible = deboardedKeyCharacters_;
      for (const Walker& walker : walkers_) {
        if (walker.values.isKeyCharacter && walker.onGrid && TicksToExitInLine(walker) <= remainingTurns_) ++possible;
      }
      if (possible < needed) {
        outcome.givenUp = true;
        outcome.stillPossible = possible;
        break;
      }
    }
  }
  trace_ = nullptr;
  outcome.ended = triggered;
  outcome.deboardedKeyCharacters = deboardedKeyCharacters_;
  outcome.totalKeyCharacters = level_->TotalKeyCharacters();
  outcome.required = level_->Required();
  outcome.result = EvaluationResults::Grade(deboardedKeyCharacters_, outcome.totalKeyCharacters, outcome.required);
  outcome.usedSwaps = usedSwaps_;
  outcome.remainingTurns = remainingTurns_;
  return outcome;
}
