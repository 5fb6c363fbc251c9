/*
 * Reads a built map into flat arrays and works out the passengers' routes in advance. FromMap
 * gathers tile kinds, costs, neighbours, exits and passengers in one scan, then hands the graph to
 * BuildRoutes. That runs Search from every cell in each door state with an open exit, picks the
 * cheapest open exit and appends the path to routeCells_. A missing tile, an unknown modifier or
 * an entity without values raises FastLevelError, so no half-read level is returned.
 */
#include "simulation/fast/FastLevel.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "simulation/blockers/IMapTileModifier.h"
#include "simulation/grid/ExitMapTile.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/grid/WallMapTile.h"

namespace {

constexpr std::int64_t Unreached = std::numeric_limits<std::int64_t>::max();

// One shortest-path search as the game's path finder makes it: the open cell
// of the lowest cost is settled next, ties going to the cell met first in
// the scan column by column, bottom to top, which is the lowest index here;
// a neighbour takes a cheaper cost only while it is open. The tree of
// previous cells is therefore the game's, for every end cell at once.
void Search(std::uint16_t start, const std::vector<std::vector<std::uint16_t>>& neighbours,
            const std::vector<std::int32_t>& costs, std::vector<std::int64_t>& cost,
            std::vector<std::uint16_t>& previous) {
  const size_t n = costs.size();
  cost.assign(n, Unreached);
  previous.assign(n, FastLevel::NoCell);
  std::vector<bool> settled(n, false);
  using Entry = std::pair<std::int64_t, std::uint16_t>;
  // Pairs compare by cost and then by cell index, which gives the tie rule above: of (4, 7) and
  // (4, 2), cell 2 is settled first.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  cost[start] = 0;
  open.push({0, start});
  while (!open.empty()) {
    const auto [c, cell] = open.top();
    open.pop();
    // The queue cannot lower an entry, so a cheaper cost is pushed as a second one. A cell pushed
    // at 9 and then at 6 is settled at 6, and the entry of 9 is dropped here.
    if (settled[cell] || c != cost[cell]) continue;
    settled[cell] = true;
    for (std::uint16_t next : neighbours[cell]) {
      if (next == start || settled[next]) continue;
      // The cost is that of entering the next cell, so the start cell's own cost does not count.
      // The sum is made in 64 bits, as several large costs in a row could overflow 32.
      const std::int64_t candidate = c + costs[next];
      // The strict comparison keeps the first previous cell found when a later one offers the same
      // cost, which decides between equal routes.
      if (candidate < cost[next]) {
        cost[next] = candidate;
        previous[next] = cell;
        open.push({candidate, next});
      }
    }
  }
}

}  // namespace

FastLevel FastLevel::FromMap(const IMap& map, const std::function<int(const IGridEntity*)>& indexOf) {
  FastLevel level;
  level.sizeX_ = std::max(0, map.SizeX());
  level.sizeY_ = std::max(0, map.SizeY());
  const int n = level.CellCount();
  // NoCell is 65535, so a grid of up to 65535 cells uses the indices 0 to 65534 and none of them
  // can be mistaken for it.
  if (n > NoCell) throw FastLevelError("the grid has more cells than the lean run handles");
  // Seat is the default: a tile that is no exit, gangway or wall in the scan below keeps it.
  level.kinds_.assign(static_cast<size_t>(n), FastTileKind::Seat);
  level.priorityModifiers_.assign(static_cast<size_t>(n), 0);
  level.drinks_.assign(static_cast<size_t>(n), 0);
  level.remainingTurns_ = map.RemainingTurns();
  level.required_ = map.Required();
  level.totalKeyCharacters_ = map.TotalKeyCharacters();
  level.totalSwaps_ = map.TotalSwaps();
  level.usedSwaps_ = map.UsedSwaps();

  std::vector<std::vector<std::uint16_t>> neighbours(static_cast<size_t>(n));
  std::vector<std::int32_t> costs(static_cast<size_t>(n), 0);
  std::vector<std::uint16_t> exits;
  std::vector<bool> exitClosed;
  for (std::int32_t x = 0; x < level.sizeX_; ++x) {
    for (std::int32_t y = 0; y < level.sizeY_; ++y) {
      const std::uint16_t cell = level.CellOf(x, y);
      const IMapTile* tile = map.GetGridField(x, y);
      if (!tile) throw FastLevelError("a cell of the grid has no tile");
      if (const auto* exit = dynamic_cast<const ExitMapTile*>(tile)) {
        level.kinds_[cell] = FastTileKind::Exit;
        exits.push_back(cell);
        exitClosed.push_back(exit->Closed());
      } else if (dynamic_cast<const GangwayMapTile*>(tile)) {
        level.kinds_[cell] = FastTileKind::Aisle;
      } else if (dynamic_cast<const WallMapTile*>(tile)) {
        level.kinds_[cell] = FastTileKind::Wall;
      }
      costs[cell] = tile->CostsToPass();
      level.priorityModifiers_[cell] = tile->MovementPriorityModifier();
      if (const IMapTileModifier* modifier = tile->MapTileModifier()) {
        if (modifier->Type() != MapTileModifierType::SPILLED_DRINK) throw FastLevelError("unknown tile modifier");
        // Zero means no drink in drinks_, so a drink whose durability is 0 or less is stored as 1.
        level.drinks_[cell] = std::max(1, modifier->Durability());
      }
      for (const IMapTile* next : tile->Neighbours()) {
        if (!next) continue;
        const CellPosition at = ToCell(next->GridPosition());
        // The bounds test must come before CellOf, which would give an outside position the index
        // of another cell: with sizeY_ 4, (0, 4) and (1, 0) both come to 4.
        if (level.Inside(at.x, at.y)) neighbours[cell].push_back(level.CellOf(at.x, at.y));
      }
      if (IGridEntity* entity = tile->ActiveEntity()) {
        const PassengerBalanceValues* values = entity->Values();
        if (!values) throw FastLevelError("a blocker stands on the grid");
        FastPassenger passenger;
        passenger.standUpPriority = values->StandUpPriority;
        passenger.startWalkPriority = values->StartWalkPriority;
        passenger.movementDelay = values->MovementDelay;
        passenger.isKeyCharacter = values->IsKeyCharacter;
        passenger.cell = cell;
        passenger.traceIndex = indexOf ? indexOf(entity) : -1;
        level.passengers_.push_back(passenger);
      }
    }
  }

  // The door buttons as DoorControl sets them up: exits by row, UP the
  // highest, DOWN the lowest; a single exit shows only the button of its side.
  std::uint16_t upExit = NoCell;
  std::uint16_t downExit = NoCell;
  if (!exits.empty()) {
    std::vector<std::uint16_t> byRow = exits;
    // The sort is stable, so exits in one row stay in scan order, by x. With exits at (0, 5) and
    // (3, 5), DOWN gets the first and UP the second.
    std::stable_sort(byRow.begin(), byRow.end(),
                     [&level](std::uint16_t a, std::uint16_t b) { return level.YOf(a) < level.YOf(b); });
    upExit = byRow.back();
    downExit = byRow.front();
    level.buttonVisible_[0] = level.buttonVisible_[1] = true;
    if (exits.size() == 1) {
      const bool atBottom = level.YOf(exits.front()) == 0;
      level.buttonVisible_[0] = !atBottom;
      level.buttonVisible_[1] = atBottom;
    }
  }
  level.BuildRoutes(neighbours, costs, exits, exitClosed, upExit, downExit);
  return level;
}

void FastLevel::BuildRoutes(const std::vector<std::vector<std::uint16_t>>& neighbours,
                            const std::vector<std::int32_t>& baseCosts, const std::vector<std::uint16_t>& exits,
                            const std::vector<bool>& exitClosed, std::uint16_t upExit, std::uint16_t downExit) {
  const int n = CellCount();
  // One block of n entries per door state: with 40 cells, cell 5 in state 2 is entry 85. Entries
  // start with exists false and stay so where no route is found.
  routes_.assign(static_cast<size_t>(DoorStates * n), RouteEntry{});
  routeCells_.clear();
  std::vector<std::int64_t> cost;
  std::vector<std::uint16_t> previous;
  std::vector<std::uint16_t> path;
  for (int doorState = 0; doorState < DoorStates; ++doorState) {
    std::vector<std::int32_t> costs = baseCosts;
    std::vector<std::uint16_t> open;
    for (size_t i = 0; i < exits.size(); ++i) {
      bool closed = exitClosed[i];
      if ((doorState & 1) && exits[i] == upExit) closed = !closed;
      // With a single exit both buttons name the same cell, so state 3 toggles it twice and leaves
      // it as the map had it.
      if ((doorState & 2) && exits[i] == downExit) closed = !closed;
      // This replaces the exit tile's own cost from the scan, so in each door state only being
      // open or closed sets the cost of an exit.
      costs[exits[i]] = closed ? IMapTile::Impassable : 0;
      if (exits[i] == upExit) buttonExitClosed_[doorState][0] = closed;
      if (exits[i] == downExit) buttonExitClosed_[doorState][1] = closed;
      if (!closed) open.push_back(exits[i]);
    }
    anyOpen_[doorState] = !open.empty();
    if (open.empty()) continue;
    for (int start = 0; start < n; ++start) {
      Search(static_cast<std::uint16_t>(start), neighbours, costs, cost, previous);
      // The closest exit: the lowest cost, the earlier exit on a tie; one
      // standing on an exit has the empty route to it at cost 0.
      std::uint16_t best = NoCell;
      std::int64_t bestCost = Unreached;
      for (std::uint16_t exit : open) {
        const std::int64_t c = exit == start ? 0 : cost[exit];
        if (c == Unreached) continue;
        if (best == NoCell || c < bestCost) {
          best = exit;
          bestCost = c;
        }
      }
      if (best == NoCell) continue;
      path.clear();
      if (best != start) {
        // The path is collected from the exit back to the start, without the start itself. If exit
        // 9 is reached from cell 2 through cell 5, this gives 9, 5, and the reversal makes it 5,
        // 9.
        for (std::uint16_t step = best; step != start; step = previous[step]) path.push_back(step);
        std::reverse(path.begin(), path.end());
      }
      RouteEntry& entry = routes_[static_cast<size_t>(doorState * n + start)];
      entry.exists = true;
      // An offset stays right when routeCells_ grows and moves its storage, or when the level is
      // copied; a pointer kept here would not.
      entry.offset = static_cast<std::uint32_t>(routeCells_.size());
      entry.length = static_cast<std::uint16_t>(path.size());
      routeCells_.insert(routeCells_.end(), path.begin(), path.end());
    }
  }
}
