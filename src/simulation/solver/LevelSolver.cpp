// The search, cost by cost (a cost is the number of swaps the game counts:
// drags plus door presses that close a door):
//
// [SECTION] Arrangements. A state of the swap phase is its arrangement: who
//   stands on each cell with which values, the drinks left, the door state.
//   The run depends on nothing else (who is who matters for traces, never
//   for the grade: the tick manager orders by walk priority, then by cell),
//   so two drag sequences that end in one arrangement are one node, found
//   by a hash of it; in particular an exchange of two passengers alike in
//   every value gives the arrangement back and is never run. The hash is an
//   exclusive or of one share per cell, so a child's hash comes from its
//   parent's and the two cells the drag changes, without making the drag.
// [SECTION] Drags. A drag exchanges the contents of two cells (a move when
//   one is free); as the drag and drop allows it, neither holds a key
//   character and a free one is a seat or an aisle cell. Drags are made from
//   every arrangement reached, so a passenger can be moved again and again.
// [SECTION] Order of commuting drags. Two drags on four different cells
//   give the same arrangement in either order; of such an adjacent pair only
//   the order with the smaller drag first is made. Sound: of all the
//   sequences that reorder commuting neighbours of one sequence, the
//   lexicographically smallest has every commuting neighbour pair in
//   increasing order (else exchanging that pair makes it smaller), so it is
//   made, and it ends in the same arrangement. Drags that share a cell do
//   not commute and are made in both orders.
// [SECTION] Key characters out of reach. Others can only delay a passenger:
//   its route is fixed when it enters a walking state, and a step that is
//   blocked comes later, never earlier, than it would have on a free way
//   (after a step the delay counts one per tick; a retry in the tick of a
//   block only brings forward a step that was already late). Drinks slow
//   whoever steps on them first, so they are dried up for this bound. Key
//   characters are never dragged, so for each door state the key characters
//   that can get out at all are those that get out alone; a grade that
//   needs more is out of reach for any number of drags, and a door state
//   whose bound is below every grade still sought is not run.
// [SECTION] Runs given up. A passenger takes at most one step a tick (one
//   call of the tick manager's main pass, and a retry only for one that was
//   blocked in that tick), and after a step its delay counts down once a
//   tick, so its steps come at least MovementDelay + 1 ticks apart (drinks
//   only raise the delay); a key character whose steps to its exit take
//   more ticks than are left at that pace stays. A run in which fewer key
//   characters than the lowest grade still sought needs are out or can
//   still get out is stopped and counts as failing that grade.
// [SECTION] Cones (InfluenceCone.h). A key character's outcome depends only
//   on the contents of its cone: the cells it and the passengers that can
//   stand in its way in time try, transitively, and those passengers' own
//   cells. Before the children of a parent are made with a door choice, the
//   parent is run whole and its cones are made; a child whose drag touches
//   no cone of a key character still in, and places nobody who can reach
//   one in time, keeps every key character's outcome from the parent. When
//   the key characters out plus those the drag can reach are fewer than the
//   lowest grade still sought needs, the child falls short like its parent
//   and is not run: on the layer of the last drag it is not even made; below
//   it, it is kept (further drags may build on it) and ranked for the next
//   layer as the parent's own run of that cost ranks (so the order, and a
//   witness, may differ from the search without the cut; the minima may
//   not, which the tests hold against the search that runs every candidate,
//   on generated cabins).
// [SECTION] Deepening. Cost 0, 1, 2, ...: all arrangements of one more drag
//   are made from those of the last layer (ordered by promise: the more key
//   characters out, then the fewer steps left to those still in, first), each is run with no door
//   press and, one and two costs later, with the presses. A grade found at a
//   cost is proven minimal, as every combination of a lower cost was run
//   (or answered by a cone). SolverOptions.maxCost stops after a cost, for
//   a proof of none below a minimum whose witness is known.
//   Within a cost the candidates have a fixed order; a grade's witness is the
//   first candidate in it that reaches the grade, whichever thread ran it,
//   and candidates after the witness of every grade still sought are skipped.
// [SECTION] A layer is run as it is made from its parents, and kept only when
//   the search goes on past its cost; the layer of the last drag allowed is
//   never kept: it is made anew from its parents whenever it is run.
#include "simulation/solver/LevelSolver.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "simulation/evaluation/EvaluationResults.h"
#include "simulation/fast/FastRun.h"
#include "simulation/solver/ArrangementSet.h"
#include "simulation/solver/InfluenceCone.h"
#include "simulation/solver/ScoreTable.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t NoParent = std::numeric_limits<std::uint32_t>::max();
// Beyond this many kept arrangements the search stops as at its time limit.
constexpr size_t MaxKeptArrangements = 40'000'000;

struct Node {
  std::uint32_t parent = NoParent;
  std::uint32_t op = 0;  // a * cells + b, a < b
  std::int16_t deboarded = -1;
  std::int16_t shortfall = 0;  // KeyStepsLeft of its run
};

struct DoorOption {
  std::vector<DoorControlDoor> presses;
  int cost = 0;
  int maxGrade = 0;
};

// A position in the fixed order of a cost's candidates.
struct Key {
  int option = 0;
  std::uint32_t item = 0;
  std::uint32_t child = 0;
  friend auto operator<=>(const Key&, const Key&) = default;
};

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  std::uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// What one job works with, made on the job's own thread: the runs it
// writes on every tick must share no cache line with another job's, neither
// in the objects nor in the blocks the allocator hands out one after another.
struct alignas(64) Workspace {
  explicit Workspace(const FastRun& base) : run(base), child(base), scratch(base) {}
  FastRun run;
  FastRun child;
  FastRun scratch;
  std::vector<std::uint32_t> path;
  std::vector<std::uint32_t> drags;
  std::unique_ptr<InfluenceCone> cone;
};

class Search {
 public:
  Search(const FastLevel& level, const SolverOptions& options)
      : level_(level), options_(options), base_(level), cone_(level) {
    cells_ = static_cast<std::uint32_t>(level.CellCount());
    for (std::uint16_t cell = 0; cell < cells_; ++cell) {
      if (level.DrinkDurability(cell) > 0) drinkCells_.push_back(cell);
    }
    jobs_ = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    maxTicks_ = std::max(0, level.RemainingTurns()) + 2;
    start_ = Clock::now();
    if (options.timeLimitSeconds > 0) {
      deadline_ =
          start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.timeLimitSeconds));
      hasDeadline_ = true;
    }
  }

  SolveResult Run();

 private:
  struct Witness {
    bool found = false;
    Key key;
    std::vector<std::uint32_t> ops;
    int option = 0;
    int ticks = 0;
    int deboarded = 0;
  };

  // A cell's share of the arrangement's hash: who stands there, by values
  // (the walk priority without the cell's own modifier). The shares are
  // combined by exclusive or, so a drag's child is hashed from its parent by
  // the two cells it changes.
  static std::uint64_t CellHash(std::uint16_t cell, const FastPassenger& p, std::int32_t base, std::int32_t delay) {
    std::uint32_t standUp = 0;
    std::memcpy(&standUp, &p.standUpPriority, sizeof standUp);
    const std::uint64_t h = Mix(0x5EED, (static_cast<std::uint64_t>(cell) << 40) ^
                                            (static_cast<std::uint64_t>(p.isKeyCharacter) << 32) ^ standUp);
    return Mix(
        h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(base)) << 32) ^ static_cast<std::uint32_t>(delay));
  }
  static std::uint64_t DrinkHash(std::uint16_t cell, std::int32_t durability) {
    return Mix(0xD121, (static_cast<std::uint64_t>(cell) << 32) ^ static_cast<std::uint32_t>(durability));
  }
  std::int32_t Base(const FastPassenger& p) const { return p.startWalkPriority - level_.PriorityModifier(p.cell); }

  std::uint64_t Hash(const FastRun& run) const {
    std::uint64_t h = 0;
    for (std::uint16_t cell = 0; cell < cells_; ++cell) {
      const int id = run.OccupantOf(cell);
      if (id < 0) continue;
      const FastPassenger& p = run.Passenger(id);
      h ^= CellHash(cell, p, Base(p), p.movementDelay);
    }
    for (std::uint16_t cell : drinkCells_) h ^= DrinkHash(cell, run.DrinkAt(cell));
    return h;
  }

  // Hash(run after Apply(op)) from Hash(run) = `hash`, as Drag changes the
  // two cells: each passenger placed takes the drink of its new cell.
  std::uint64_t ChildHash(const FastRun& run, std::uint64_t hash, std::uint32_t op) const {
    auto from = static_cast<std::uint16_t>(op / cells_);
    auto to = static_cast<std::uint16_t>(op % cells_);
    if (run.OccupantOf(from) < 0) std::swap(from, to);
    const auto place = [&](int id, std::uint16_t at, std::uint16_t onto) {
      const FastPassenger& p = run.Passenger(id);
      hash ^= CellHash(at, p, Base(p), p.movementDelay);
      const std::int32_t drink = run.DrinkAt(onto);
      hash ^= CellHash(onto, p, Base(p), p.movementDelay + (drink > 0 ? 1 : 0));
      if (drink > 0) hash ^= DrinkHash(onto, drink) ^ DrinkHash(onto, drink - 1);
    };
    place(run.OccupantOf(from), from, to);
    if (run.OccupantOf(to) >= 0) place(run.OccupantOf(to), to, from);
    return hash;
  }

  void Apply(FastRun& run, std::uint32_t op) const {
    const auto a = static_cast<std::uint16_t>(op / cells_);
    const auto b = static_cast<std::uint16_t>(op % cells_);
    if (run.OccupantOf(a) >= 0) {
      run.Drag(a, b);
    } else {
      run.Drag(b, a);
    }
  }

  static bool Commute(std::uint32_t x, std::uint32_t y, std::uint32_t cells) {
    const std::uint32_t xa = x / cells, xb = x % cells, ya = y / cells, yb = y % cells;
    return xa != ya && xa != yb && xb != ya && xb != yb;
  }

  // Every drag of the arrangement, in increasing order.
  void Drags(const FastRun& run, std::vector<std::uint32_t>& ops) const {
    ops.clear();
    for (std::uint16_t a = 0; a < cells_; ++a) {
      const int at = run.OccupantOf(a);
      const bool movableA = at >= 0 && !run.Passenger(at).isKeyCharacter;
      const bool freeA = at < 0 && (level_.Kind(a) == FastTileKind::Seat || level_.Kind(a) == FastTileKind::Aisle);
      if (!movableA && !freeA) continue;
      for (std::uint16_t b = a + 1; b < cells_; ++b) {
        const int other = run.OccupantOf(b);
        const bool movableB = other >= 0 && !run.Passenger(other).isKeyCharacter;
        const bool freeB = other < 0 && (level_.Kind(b) == FastTileKind::Seat || level_.Kind(b) == FastTileKind::Aisle);
        if ((movableA && (movableB || freeB)) || (freeA && movableB)) ops.push_back(a * cells_ + b);
      }
    }
  }

  void Path(int depth, std::uint32_t index, std::vector<std::uint32_t>& ops) const {
    ops.assign(static_cast<size_t>(depth), 0);
    for (int d = depth; d > 0; --d) {
      const Node& node = layers_[static_cast<size_t>(d)][index];
      ops[static_cast<size_t>(d - 1)] = node.op;
      index = node.parent;
    }
  }

  void Rebuild(int depth, std::uint32_t index, FastRun& run, std::vector<std::uint32_t>& ops) const {
    run = base_;
    Path(depth, index, ops);
    for (std::uint32_t op : ops) Apply(run, op);
  }

  // Runs a candidate; its grade, FAILED for a run that cannot end.
  int Grade(const FastRun& arranged, const DoorOption& option, FastRun& scratch, int& ticks, int& deboarded,
            int& shortfall) {
    scratch = arranged;
    for (DoorControlDoor door : option.presses) scratch.PressDoor(door);
    const FastRunOutcome outcome = scratch.Run(maxTicks_, nullptr, needed_);
    runs_.fetch_add(1, std::memory_order_relaxed);
    ticks = outcome.ticks;
    // A run given up is ranked by what it could still have reached.
    deboarded = outcome.givenUp ? outcome.stillPossible : outcome.deboardedKeyCharacters;
    shortfall = std::min(scratch.KeyStepsLeft(), 32767);
    return outcome.ended && !outcome.givenUp ? static_cast<int>(outcome.result) : 0;
  }

  bool Sought(int grade) const { return grade >= 1 && grade <= 3 && sought_[grade]; }

  // The key characters (by cone bit) that get out in the whole run of an
  // arrangement with a door option, never given up; and the cones of its key
  // characters for the routes of that door state.
  std::uint64_t KeysOut(const FastRun& arranged, const DoorOption& option, FastRun& scratch, InfluenceCone& cone) {
    scratch = arranged;
    for (DoorControlDoor door : option.presses) scratch.PressDoor(door);
    cone.Compute(scratch, scratch.DoorState());
    scratch.Run(maxTicks_);
    runs_.fetch_add(1, std::memory_order_relaxed);
    std::uint64_t out = 0;
    for (int id = 0; id < scratch.PassengerCount(); ++id) {
      const int bit = cone.KeyBit(id);
      if (bit >= 0 && !scratch.OnGrid(id)) out |= std::uint64_t{1} << bit;
    }
    return out;
  }

  // Whether every grade still sought has a witness before `key`.
  bool Settled(const Key& key) {
    std::lock_guard lock(mutex_);
    for (int g = 1; g <= 3; ++g) {
      if (sought_[g] && !(witness_[g].found && witness_[g].key < key)) return false;
    }
    return true;
  }

  void Record(int grade, const Key& key, const std::vector<std::uint32_t>& ops, int option, int ticks, int deboarded) {
    std::lock_guard lock(mutex_);
    for (int g = 1; g <= grade; ++g) {
      if (!sought_[g]) continue;
      Witness& w = witness_[g];
      if (w.found && w.key < key) continue;
      w = {true, key, ops, option, ticks, deboarded};
    }
  }

  bool OutOfTime() {
    if (stop_.load(std::memory_order_relaxed)) return true;
    if (hasDeadline_ && Clock::now() >= deadline_) stop_.store(true);
    return stop_.load(std::memory_order_relaxed);
  }

  // Runs body(worker, item) for items [0, count) on all jobs, chunk by chunk
  // in increasing order, reporting progress from this thread.
  template <typename Body>
  void Parallel(std::uint32_t count, std::uint32_t chunk, const Body& body) {
    std::atomic<std::uint32_t> next{0};
    std::atomic<int> running{jobs_};
    auto work = [&](int worker) {
      while (!OutOfTime()) {
        const std::uint32_t first = next.fetch_add(chunk);
        if (first >= count) break;
        const std::uint32_t last = std::min(count, first + chunk);
        if (!body(worker, first, last)) break;
      }
      running.fetch_sub(1);
    };
    std::vector<std::thread> threads;
    for (int w = 1; w < jobs_; ++w) threads.emplace_back(work, w);
    if (!options_.progress) {
      work(0);
    } else {
      std::thread own(work, 0);
      while (running.load() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Report(false);
      }
      own.join();
    }
    for (auto& t : threads) t.join();
    Report(false);
  }

  void Report(bool force) {
    if (!options_.progress) return;
    const auto now = Clock::now();
    if (!force && now - lastReport_ < std::chrono::milliseconds(250)) return;
    lastReport_ = now;
    SolverProgress progress;
    progress.cost = cost_;
    progress.arrangements = arrangements_;
    progress.runs = runs_.load();
    progress.seconds = std::chrono::duration<double>(now - start_).count();
    progress.found = {found_[1], found_[2], found_[3]};
    options_.progress(progress);
  }

  // The job's workspace, made the first time the job asks for it.
  Workspace& Space(std::vector<std::unique_ptr<Workspace>>& spaces, int job, bool withCone) const {
    auto& space = spaces[static_cast<size_t>(job)];
    if (!space) space = std::make_unique<Workspace>(base_);
    if (withCone && !space->cone) space->cone = std::make_unique<InfluenceCone>(level_);
    return *space;
  }

  void Expand(int depth);
  void Evaluate(int depth, int optionIndex, bool streamed);

  const FastLevel& level_;
  const SolverOptions& options_;
  FastRun base_;
  InfluenceCone cone_;  // tells whether the level can be cut by cones at all
  std::uint32_t cells_ = 0;
  std::vector<std::uint16_t> drinkCells_;
  int jobs_ = 1;
  int maxTicks_ = 0;
  int needed_ = 0;  // key characters out that the lowest grade still sought needs
  int maxSwaps_ = 0;
  Clock::time_point start_;
  Clock::time_point deadline_;
  Clock::time_point lastReport_;
  bool hasDeadline_ = false;
  std::atomic<bool> stop_{false};
  bool memoryFull_ = false;
  std::atomic<long long> runs_{0};
  std::atomic<long long> skipped_{0};  // candidates a cone showed to keep their parent's outcome
  long long arrangements_ = 0;
  int cost_ = 0;
  std::vector<DoorOption> options2_;
  std::vector<std::vector<Node>> layers_;
  ArrangementSet visited_;
  // Deboarded key characters and steps left of the arrangements of the layer run
  // streamed at this cost, to order it by promise once it is kept.
  struct Score {
    std::uint64_t hash;
    std::int16_t deboarded;
    std::int16_t shortfall;
  };
  std::vector<std::vector<Score>> scores_;
  std::mutex mutex_;
  bool sought_[4] = {};
  int found_[4] = {-1, -1, -1, -1};
  Witness witness_[4];
};

void Search::Expand(int depth) {
  // Parents in order of promise; the order is a fixed function of the layer.
  std::vector<Node>& parents = layers_[static_cast<size_t>(depth - 1)];
  if (depth >= 2) {
    std::stable_sort(parents.begin(), parents.end(), [](const Node& a, const Node& b) {
      if (a.deboarded != b.deboarded) return a.deboarded > b.deboarded;
      return a.shortfall < b.shortfall;
    });
  }
  const auto count = static_cast<std::uint32_t>(parents.size());
  struct Child {
    std::uint64_t hash;
    std::uint32_t parent;
    std::uint32_t op;
  };
  std::vector<std::vector<Child>> found(count);
  std::vector<std::unique_ptr<Workspace>> spaces(static_cast<size_t>(jobs_));
  Parallel(count, 8, [&](int w, std::uint32_t first, std::uint32_t last) {
    Workspace& space = Space(spaces, w, false);
    for (std::uint32_t i = first; i < last; ++i) {
      Rebuild(depth - 1, i, space.run, space.path);
      Drags(space.run, space.drags);
      const bool hasLast = depth >= 2;
      const std::uint32_t lastOp = hasLast ? space.path.back() : 0;
      const std::uint64_t parentHash = Hash(space.run);
      for (std::uint32_t op : space.drags) {
        if (hasLast && op <= lastOp && Commute(op, lastOp, cells_)) continue;
        const std::uint64_t hash = ChildHash(space.run, parentHash, op);
        if (visited_.Contains(hash)) continue;
        found[i].push_back({hash, i, op});
      }
    }
    return true;
  });
  // Room made at once: growing the tables step by step costs more than
  // filling them.
  size_t scoredCount = 0;
  for (const auto& list : scores_) scoredCount += list.size();
  size_t foundCount = 0;
  for (const auto& list : found) foundCount += list.size();
  ScoreTable scored(scoredCount);
  visited_.Reserve(visited_.Size() + foundCount);
  for (const auto& list : scores_) {
    for (const Score& score : list) scored.Add(score.hash, {score.deboarded, score.shortfall});
  }
  scores_.clear();
  std::vector<Node>& layer = layers_[static_cast<size_t>(depth)];
  for (const auto& list : found) {
    for (const Child& child : list) {
      if (!visited_.Insert(child.hash)) continue;
      Node node{child.parent, child.op};
      if (const ScoreTable::Score* score = scored.Find(child.hash)) {
        node.deboarded = score->deboarded;
        node.shortfall = score->shortfall;
      }
      layer.push_back(node);
    }
  }
  arrangements_ = static_cast<long long>(visited_.Size());
  if (visited_.Size() > MaxKeptArrangements) memoryFull_ = true;
}

void Search::Evaluate(int depth, int optionIndex, bool streamed) {
  const DoorOption& option = options2_[static_cast<size_t>(optionIndex)];
  const int rank = optionIndex;
  std::vector<Node>& items = layers_[static_cast<size_t>(streamed ? depth - 1 : depth)];
  const auto count = static_cast<std::uint32_t>(items.size());
  std::vector<std::unique_ptr<Workspace>> spaces(static_cast<size_t>(jobs_));
  const bool scores = optionIndex == 0 && !streamed;
  const bool collect = optionIndex == 0 && streamed && depth < maxSwaps_;
  if (collect) scores_.assign(static_cast<size_t>(jobs_), {});
  const bool cut = options_.influenceCut && cone_.Usable() && needed_ > 0;

  if (!streamed) {
    Parallel(count, 16, [&](int w, std::uint32_t first, std::uint32_t last) {
      if (Settled({rank, first, 0})) return false;
      Workspace& space = Space(spaces, w, false);
      for (std::uint32_t i = first; i < last; ++i) {
        int ticks = 0;
        int deboarded = 0;
        int shortfall = 0;
        Rebuild(depth, i, space.run, space.path);
        const int grade = Grade(space.run, option, space.scratch, ticks, deboarded, shortfall);
        if (scores) {
          items[i].deboarded = static_cast<std::int16_t>(deboarded);
          items[i].shortfall = static_cast<std::int16_t>(shortfall);
        }
        if (grade > 0) Record(grade, {rank, i, 0}, space.path, optionIndex, ticks, deboarded);
      }
      return true;
    });
    return;
  }

  // The children of each parent, in slices of its drags: few parents with
  // many drags each (the first swap) still keep every job busy. A candidate's
  // place in the order is its parent, then its drag.
  constexpr std::uint32_t Slice = 64;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> slices;  // parent, first drag
  if (count < 64u * static_cast<std::uint32_t>(jobs_)) {
    FastRun run = base_;
    std::vector<std::uint32_t> path;
    std::vector<std::uint32_t> drags;
    for (std::uint32_t i = 0; i < count; ++i) {
      Rebuild(depth - 1, i, run, path);
      Drags(run, drags);
      for (std::uint32_t first = 0; first < drags.size(); first += Slice) slices.push_back({i, first});
    }
  } else {
    for (std::uint32_t i = 0; i < count; ++i) slices.push_back({i, 0});
  }
  const bool whole = count >= 64u * static_cast<std::uint32_t>(jobs_);
  Parallel(static_cast<std::uint32_t>(slices.size()), 1, [&](int w, std::uint32_t first, std::uint32_t last) {
    for (std::uint32_t s = first; s < last; ++s) {
      const auto [i, from] = slices[s];
      if (Settled({rank, i, from})) return false;
      Workspace& space = Space(spaces, w, cut);
      Rebuild(depth - 1, i, space.run, space.path);
      Drags(space.run, space.drags);
      const bool hasLast = depth >= 2;
      const std::uint32_t lastOp = hasLast ? space.path.back() : 0;
      const auto end = whole ? static_cast<std::uint32_t>(space.drags.size())
                             : std::min<std::uint32_t>(from + Slice, static_cast<std::uint32_t>(space.drags.size()));
      // The parent's own outcome, key character by key character, and the
      // cones that tell which drags can change it.
      const std::uint64_t out = cut ? KeysOut(space.run, option, space.scratch, *space.cone) : 0;
      // Below the last layer, a child answered by the cones is ranked as the
      // parent's own run of this cost ranks.
      std::int16_t parentDeboarded = 0;
      std::int16_t parentShortfall = 0;
      if (cut && collect) {
        int ticks = 0;
        int deboarded = 0;
        int shortfall = 0;
        Grade(space.run, option, space.scratch, ticks, deboarded, shortfall);
        parentDeboarded = static_cast<std::int16_t>(deboarded);
        parentShortfall = static_cast<std::int16_t>(shortfall);
      }
      const std::uint64_t parentHash = Hash(space.run);
      for (std::uint32_t j = from; j < end; ++j) {
        const std::uint32_t op = space.drags[j];
        if (hasLast && op <= lastOp && Commute(op, lastOp, cells_)) continue;
        // A drag no key character still out of the parent's reach can feel
        // gives the parent's outcome, which falls short of the grades sought.
        const bool same =
            cut && std::popcount(out | space.cone->DragMask(space.run, static_cast<std::uint16_t>(op / cells_),
                                                            static_cast<std::uint16_t>(op % cells_))) < needed_;
        if (same && !collect) {
          skipped_.fetch_add(1, std::memory_order_relaxed);
          continue;
        }
        const std::uint64_t hash = ChildHash(space.run, parentHash, op);
        if (visited_.Contains(hash)) continue;
        if (same) {
          skipped_.fetch_add(1, std::memory_order_relaxed);
          scores_[static_cast<size_t>(w)].push_back({hash, parentDeboarded, parentShortfall});
          continue;
        }
        space.child = space.run;
        Apply(space.child, op);
        int ticks = 0;
        int deboarded = 0;
        int shortfall = 0;
        const int grade = Grade(space.child, option, space.scratch, ticks, deboarded, shortfall);
        if (collect) {
          scores_[static_cast<size_t>(w)].push_back(
              {hash, static_cast<std::int16_t>(deboarded), static_cast<std::int16_t>(shortfall)});
        }
        if (grade > 0) {
          std::vector<std::uint32_t> ops = space.path;
          ops.push_back(op);
          Record(grade, {rank, i, j}, ops, optionIndex, ticks, deboarded);
        }
      }
    }
    return true;
  });
}

SolveResult Search::Run() {
  SolveResult result;
  result.jobs = jobs_;
  maxSwaps_ = options_.maxSwaps >= 0 ? options_.maxSwaps : std::max(0, level_.TotalSwaps() - level_.UsedSwaps());
  result.maxSwaps = maxSwaps_;
  for (int g = 1; g <= 3; ++g) sought_[g] = options_.onlyGrade == 0 || options_.onlyGrade == g;

  // The door choices: none, each visible button, both when an exit stays open.
  std::vector<std::vector<DoorControlDoor>> choices = {{}};
  for (DoorControlDoor door : {DoorControlDoor::UP, DoorControlDoor::DOWN}) {
    if (level_.DoorButtonVisible(door)) choices.push_back({door});
  }
  if (level_.DoorButtonVisible(DoorControlDoor::UP) && level_.DoorButtonVisible(DoorControlDoor::DOWN)) {
    choices.push_back({DoorControlDoor::UP, DoorControlDoor::DOWN});
  }
  int maxOptionCost = 0;
  for (const auto& presses : choices) {
    FastRun run = base_;
    const int before = run.UsedSwaps();
    for (DoorControlDoor door : presses) run.PressDoor(door);
    DoorOption option{presses, run.UsedSwaps() - before, 0};
    if (!level_.AnyExitOpen(run.DoorState())) continue;  // no exit open: the run never ends
    int reachable = 0;
    for (int id = 0; id < run.PassengerCount(); ++id) {
      if (!run.Passenger(id).isKeyCharacter) continue;
      FastRun alone = run;
      alone.KeepOnly(id);
      if (alone.Run(maxTicks_).deboardedKeyCharacters > 0) ++reachable;
    }
    option.maxGrade =
        static_cast<int>(EvaluationResults::Grade(reachable, level_.TotalKeyCharacters(), level_.Required()));
    maxOptionCost = std::max(maxOptionCost, option.cost);
    options2_.push_back(option);
  }
  std::stable_sort(options2_.begin(), options2_.end(),
                   [](const DoorOption& a, const DoorOption& b) { return a.cost < b.cost; });
  int bestReach = 0;
  for (const DoorOption& option : options2_) bestReach = std::max(bestReach, option.maxGrade);

  result.grades.clear();
  for (int g = 1; g <= 3; ++g) {
    if (!sought_[g]) continue;
    GradeAnswer answer;
    answer.grade = static_cast<Evaluation>(g);
    if (g > bestReach) {
      answer.status = GradeAnswer::Status::None;
      answer.provenAbove = std::numeric_limits<int>::max();
      answer.reason = "too few key characters can reach an open exit within the turns, even with nobody in the way";
      sought_[g] = false;
    }
    result.grades.push_back(answer);
  }

  // The last cost searched: every drag count up to the bound with every door
  // choice, or the cost asked for.
  int lastCost = maxSwaps_ + maxOptionCost;
  if (options_.maxCost >= 0) lastCost = std::min(lastCost, options_.maxCost);

  layers_.assign(static_cast<size_t>(maxSwaps_ + 1), {});
  layers_[0].push_back({});
  visited_.Insert(Hash(base_));
  arrangements_ = 1;
  int provenAbove = 0;
  bool complete = true;
  for (cost_ = 0; cost_ <= lastCost; ++cost_) {
    if (!sought_[1] && !sought_[2] && !sought_[3]) break;

    int lowestSought = 4;
    for (int g = 3; g >= 1; --g) {
      if (sought_[g]) lowestSought = g;
    }
    // A run that can no longer reach it is given up; the grades are
    // monotone in the key characters out.
    needed_ = 0;
    while (needed_ < level_.TotalKeyCharacters() &&
           static_cast<int>(EvaluationResults::Grade(needed_, level_.TotalKeyCharacters(), level_.Required())) <
               lowestSought) {
      ++needed_;
    }
    for (int o = 0; o < static_cast<int>(options2_.size()); ++o) {
      const int depth = cost_ - options2_[static_cast<size_t>(o)].cost;
      if (depth < 0 || depth > maxSwaps_) continue;
      if (options2_[static_cast<size_t>(o)].maxGrade < lowestSought) continue;
      // A layer is first run as it is made from its parents; it is kept
      // only when the search goes on past its cost.
      const bool streamed = depth >= 1 && (depth == cost_ || depth == maxSwaps_);
      if (streamed && depth == cost_) {
        // Parents in order of promise before their children are made.
        std::vector<Node>& parents = layers_[static_cast<size_t>(depth - 1)];
        if (depth >= 2) {
          std::stable_sort(parents.begin(), parents.end(), [](const Node& a, const Node& b) {
            if (a.deboarded != b.deboarded) return a.deboarded > b.deboarded;
            return a.shortfall < b.shortfall;
          });
        }
      }
      Evaluate(depth, o, streamed);
      if (stop_) break;
    }
    if (stop_) {
      complete = false;
      break;
    }
    for (int g = 1; g <= 3; ++g) {
      if (sought_[g] && witness_[g].found) {
        sought_[g] = false;
        found_[g] = cost_;
      }
    }
    provenAbove = cost_ + 1;
    Report(true);
    if ((sought_[1] || sought_[2] || sought_[3]) && cost_ >= 1 && cost_ < maxSwaps_) {
      Expand(cost_);
      if (memoryFull_ || stop_) {
        complete = false;
        break;
      }
    }
  }
  if (cost_ > lastCost) cost_ = lastCost;

  for (GradeAnswer& answer : result.grades) {
    const int g = static_cast<int>(answer.grade);
    if (answer.status == GradeAnswer::Status::None) continue;
    if (found_[g] >= 0) {
      const Witness& w = witness_[g];
      answer.status = GradeAnswer::Status::Found;
      answer.swaps = found_[g];
      answer.provenAbove = found_[g];
      answer.ticks = w.ticks;
      answer.deboardedKeyCharacters = w.deboarded;
      FastRun run = base_;
      for (std::uint32_t op : w.ops) {
        const auto a = static_cast<std::uint16_t>(op / cells_);
        const auto b = static_cast<std::uint16_t>(op % cells_);
        const bool fromA = run.OccupantOf(a) >= 0;
        const std::uint16_t from = fromA ? a : b;
        const std::uint16_t to = fromA ? b : a;
        answer.drags.push_back({{level_.XOf(from), level_.YOf(from)}, {level_.XOf(to), level_.YOf(to)}});
        run.Drag(from, to);
      }
      answer.closes = options2_[static_cast<size_t>(w.option)].presses;
    } else {
      answer.status = complete ? GradeAnswer::Status::None : GradeAnswer::Status::Unknown;
      answer.provenAbove = provenAbove;
    }
  }
  result.timedOut = !complete;
  result.outOfMemory = memoryFull_;
  result.arrangements = arrangements_;
  result.runs = runs_.load();
  result.skipped = skipped_.load();
  result.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
  return result;
}

}  // namespace

SolveResult SolveLevel(const FastLevel& level, const SolverOptions& options) { return Search(level, options).Run(); }

void SolveSeveralAtOnce(size_t count, int atOnce, const std::function<void(size_t)>& solve) {
  std::atomic<size_t> next{0};
  std::vector<std::jthread> threads;
  for (int t = 0; t < std::max(1, atOnce); ++t) {
    threads.emplace_back([&] {
      for (size_t i = next++; i < count; i = next++) solve(i);
    });
  }
}
