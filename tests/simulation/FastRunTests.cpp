// The lean run against the game's model: for the content levels and a few
// hundred generated cabins, with drags and door presses, both give the same
// moves and deboardings tick by tick, the same turns left and the same grade.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "SimulationFixture.h"
#include "composition/SimulationHost.h"
#include "flow/states/CorePhaseSteps.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/evaluation/EvaluationResults.h"
#include "simulation/fast/FastLevel.h"
#include "simulation/fast/FastRun.h"
#include "simulation/model/DoorControl.h"

namespace {

// What happened within one tick. The vectors compare in order, so two runs must also move their
// passengers in the same sequence.
struct TickRecord {
  int remainingTurns = 0;
  // Passengers are named by their index in the level's list, because the two runs have no objects
  // in common to compare.
  std::vector<std::array<int, 3>> moves;  // passenger, x, y
  std::vector<int> deboarded;
  // The defaulted comparison covers each member, so a field added later is compared without
  // further work.
  friend bool operator==(const TickRecord&, const TickRecord&) = default;
};

struct Record {
  std::vector<TickRecord> ticks;
  // Stays false when a run was stopped at MaxTicks instead of reaching its evaluation.
  bool ended = false;
  int result = 0;
  int deboardedKeys = 0;
  int usedSwaps = 0;
  int remainingTurns = 0;
  friend bool operator==(const Record&, const Record&) = default;
};

// Used in the failure messages, one line per tick: "tick 1 turns 9: 0->(3,6) | 2" means passenger
// 0 moved to (3, 6) and passenger 2 got out.
std::ostream& operator<<(std::ostream& out, const Record& record) {
  out << "ended " << record.ended << " result " << record.result << " keys " << record.deboardedKeys << " swaps "
      << record.usedSwaps << " turns " << record.remainingTurns << "\n";
  for (size_t i = 0; i < record.ticks.size(); ++i) {
    out << "tick " << i + 1 << " turns " << record.ticks[i].remainingTurns << ":";
    for (const auto& m : record.ticks[i].moves) out << " " << m[0] << "->(" << m[1] << "," << m[2] << ")";
    out << " |";
    for (int d : record.ticks[i].deboarded) out << " " << d;
    out << "\n";
  }
  return out;
}

// Both runs apply all drags first and the door presses after them.
struct Moves {
  std::vector<std::pair<CellPosition, CellPosition>> drags;
  std::vector<DoorControlDoor> closes;
};

// Both runs need the same limit, or an undecided level would give records of different length.
constexpr int MaxTicks = 400;

// The trace number of each passenger: its index in the level's list, the
// later entry where two share a cell.
std::map<std::pair<int, int>, int> TraceIndices(const nlohmann::json& level) {
  std::map<std::pair<int, int>, int> indices;
  const auto& entities = level["PredefinedEntities"];
  for (size_t i = 0; i < entities.size(); ++i) {
    // Assignment replaces an earlier entry: if entries 0 and 4 share a cell, that cell yields 4.
    indices[{entities[i]["GridPosition"]["x"].get<int>(), entities[i]["GridPosition"]["y"].get<int>()}] =
        static_cast<int>(i);
  }
  return indices;
}

// The game's model, driven as `offboard-sim run` drives it.
Record FullRun(const nlohmann::json& level, const Moves& moves) {
  SimulationHost host;
  engine::Container& services = host.Services();
  ISignalBus& bus = services.Resolve<ISignalBus>();
  IGameModel& model = services.Resolve<IGameModel>();
  bus.Fire(MetaGameSignals::MapSelected(level.dump(), 0));
  IMap& map = *model.ActiveMap();
  const auto cells = TraceIndices(level);
  std::map<const IGridEntity*, int> index;
  for (IGridEntity* entity : map.GetCurrentGridEntities()) {
    // Must happen before the drags, while each passenger still stands on the cell the level gave
    // it.
    index[entity] = cells.at({entity->GridPosition().x, entity->GridPosition().y});
  }
  bus.Fire(GameFlowSignals::StartSwapMode{});
  for (const auto& [from, to] : moves.drags) {
    IGridEntity* dragged = map.GetGridField(from)->ActiveEntity();
    IGridEntity* occupant = map.GetGridField(to)->ActiveEntity();
    // Dropping onto a passenger exchanges the two; an empty cell just receives the dragged one.
    if (occupant) {
      occupant->SwapPosition(*dragged);
    } else {
      dragged->TeleportTo(to);
    }
    model.Swap();
  }
  for (DoorControlDoor door : moves.closes) {
    DoorControl button(door, bus, model);
    button.Setup();
    // A button that is not visible is not pressed. The lean run calls PressDoor regardless, so it
    // has to come to the same result by itself.
    if (button.IsVisible()) button.Press();
  }
  bus.Fire(GameFlowSignals::StartSimulationMode{});
  CorePhaseSteps steps(bus, services.Resolve<IGridEntityTickManager>(), model);
  steps.ExitSwap();
  steps.EnterSimulation();

  Record record;
  TickRecord current;
  // Set when the shutter closes. From then on the tick limit no longer applies and the loop runs
  // on until the evaluation is asked for, so a run decided just before tick 400 is not cut off.
  bool decided = false;
  bool evaluation = false;
  // Connected after the drags, so that position changes made by them stay out of the record.
  auto moved = bus.Connect<CoreGameSignals::EntityPositionChanged>([&](const auto& signal) {
    current.moves.push_back(
        {index.at(signal.Entity), signal.Entity->GridPosition().x, signal.Entity->GridPosition().y});
  });
  auto left = bus.Connect<CoreGameSignals::EntityDeboarded>(
      [&](const auto& signal) { current.deboarded.push_back(index.at(signal.Entity)); });
  auto shutter = bus.Connect<CoreGameSignals::CloseShutter>([&](const auto&) { decided = true; });
  auto asked = bus.Connect<GameFlowSignals::StartEvaluationMode>([&](const auto&) { evaluation = true; });
  // Closes the record of a tick and empties it for the next. Handlers run in subscription order,
  // so connecting this one late lets the handlers already subscribed act first.
  auto ticked = bus.Connect<CoreGameSignals::SimulationTick>([&](const auto&) {
    current.remainingTurns = map.RemainingTurns();
    record.ticks.push_back(current);
    current = {};
  });
  while (!evaluation && !(!decided && static_cast<int>(record.ticks.size()) >= MaxTicks)) host.Loop().RunFrame();
  steps.ExitSimulation();
  const auto results = EvaluationResults::ForMap(map);
  record.ended = evaluation;
  record.result = static_cast<int>(results->Result());
  record.deboardedKeys = results->DeboardedCharactersCount();
  record.usedSwaps = map.UsedSwaps();
  record.remainingTurns = map.RemainingTurns();
  return record;
}

// Gathers the lean run's callbacks into the same records as the full run. Moves and deboardings
// collect until OnTickEnd stores them.
class Recorder final : public FastTraceSink {
 public:
  explicit Recorder(Record& record) : record_(record) {}
  void OnMove(int passenger, std::int32_t x, std::int32_t y) override { current_.moves.push_back({passenger, x, y}); }
  void OnDeboarded(int passenger) override { current_.deboarded.push_back(passenger); }
  // The tick number is ignored, since the position in the vector already gives it.
  void OnTickEnd(int, std::int32_t remainingTurns) override {
    current_.remainingTurns = remainingTurns;
    record_.ticks.push_back(current_);
    current_ = {};
  }

 private:
  Record& record_;
  TickRecord current_;
};

// Loads the level through the game once more, but only to build the FastLevel from its map; the
// drags, presses and ticks all happen in FastRun.
Record LeanRun(const nlohmann::json& level, const Moves& moves) {
  SimulationHost host;
  ISignalBus& bus = host.Services().Resolve<ISignalBus>();
  bus.Fire(MetaGameSignals::MapSelected(level.dump(), 0));
  const IMap& map = *host.Services().Resolve<IGameModel>().ActiveMap();
  const auto cells = TraceIndices(level);
  // Numbers the passengers by their starting cells, just as the full run does, so the indices in
  // both records agree.
  const FastLevel fast = FastLevel::FromMap(map, [&](const IGridEntity* entity) {
    return cells.at({entity->GridPosition().x, entity->GridPosition().y});
  });
  FastRun run(fast);
  for (const auto& [from, to] : moves.drags) {
    // An EXPECT, because the fatal ASSERT forms can only be used in functions that return void.
    EXPECT_FALSE(run.DragRefusal(from, to).has_value());
    run.Drag(fast.CellOf(from.x, from.y), fast.CellOf(to.x, to.y));
  }
  for (DoorControlDoor door : moves.closes) run.PressDoor(door);
  Record record;
  Recorder recorder(record);
  // Called without a wanted number of key characters, unlike in GivenUpWrongly.
  const FastRunOutcome outcome = run.Run(MaxTicks, &recorder);
  // The game asks for the evaluation only once the run ended.
  record.ended = outcome.ended;
  record.result = static_cast<int>(outcome.result);
  record.deboardedKeys = outcome.deboardedKeyCharacters;
  record.usedSwaps = outcome.usedSwaps;
  record.remainingTurns = outcome.remainingTurns;
  return record;
}

nlohmann::json ContentLevel(int n) {
  std::ifstream in(std::string(OFFBOARD_SOURCE_DIR) + "/content/Assets/Data/Level_" + std::to_string(n) + ".txt");
  return nlohmann::json::parse(in);
}

// Reads "x,y": for "3,5" the comma is at 1, which gives x = 3 and y = 5.
CellPosition ParseCell(const std::string& text) {
  const size_t comma = text.find(',');
  return {std::stoi(text.substr(0, comma)), std::stoi(text.substr(comma + 1))};
}

// Drags the game allows, picked at random in the lean run's own check.
Moves RandomMoves(const nlohmann::json& level, std::mt19937& random) {
  // Both bounds are included, so pick(0, 2) gives 0, 1 or 2.
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const FastLevel fast = simtest::FastLevelOf(level);
  FastRun run(fast);
  Moves moves;
  const int wanted = pick(0, 3);
  // The limit on attempts ends the search in a cabin with few legal drags; the result may then
  // hold fewer than wanted.
  for (int attempt = 0; attempt < 200 && static_cast<int>(moves.drags.size()) < wanted; ++attempt) {
    const CellPosition from{pick(0, fast.SizeX() - 1), pick(0, fast.SizeY() - 1)};
    const CellPosition to{pick(0, fast.SizeX() - 1), pick(0, fast.SizeY() - 1)};
    if (run.DragRefusal(from, to)) continue;
    // Carried out at once, so the next drag is checked against the cabin as this one left it.
    run.Drag(fast.CellOf(from.x, from.y), fast.CellOf(to.x, to.y));
    moves.drags.push_back({from, to});
  }
  // A press comes in one of three cases, and the next line adds another in one of nine, perhaps of
  // the same door.
  if (pick(0, 2) == 0) moves.closes.push_back(pick(0, 1) ? DoorControlDoor::UP : DoorControlDoor::DOWN);
  if (pick(0, 8) == 0) moves.closes.push_back(pick(0, 1) ? DoorControlDoor::UP : DoorControlDoor::DOWN);
  return moves;
}

// Runs the lean run again asking for each number of key characters; counts
// the runs given up although that many got out in the full run.
int GivenUpWrongly(const nlohmann::json& level, const Moves& moves, const Record& full) {
  const FastLevel fast = simtest::FastLevelOf(level);
  int wrong = 0;
  // Without key characters the loop does not run and the count stays 0.
  for (int needed = 1; needed <= fast.TotalKeyCharacters(); ++needed) {
    // A new run for each number, because drags, presses and ticks change the state of the old one.
    FastRun run(fast);
    for (const auto& [from, to] : moves.drags) run.Drag(fast.CellOf(from.x, from.y), fast.CellOf(to.x, to.y));
    for (DoorControlDoor door : moves.closes) run.PressDoor(door);
    // If 2 got out in the full run, giving up when asked for 3 is right, but giving up when asked
    // for 2 is counted as wrong.
    if (run.Run(MaxTicks, nullptr, needed).givenUp && full.deboardedKeys >= needed) ++wrong;
  }
  return wrong;
}

}  // namespace

TEST(FastRun, ContentLevelsRunAsInTheGame) {
  std::ifstream in(std::string(OFFBOARD_SOURCE_DIR) + "/content/Assets/Data/solutions.json");
  const nlohmann::json solutions = nlohmann::json::parse(in);
  const int levels = simtest::ContentLevelCount();
  // Keeps the test from passing on a folder where few or no levels were found.
  ASSERT_GE(levels, 60);
  for (int n = 1; n <= levels; ++n) {
    const nlohmann::json level = ContentLevel(n);
    Moves solved;
    for (const auto& swap : solutions["Level_" + std::to_string(n) + ".txt"]["swaps"]) {
      const std::string text = swap.get<std::string>();
      // Each swap reads "from:to", so "3,5:2,5" is split at the colon into a drag from (3, 5) to
      // (2, 5).
      solved.drags.push_back({ParseCell(text.substr(0, text.find(':'))), ParseCell(text.substr(text.find(':') + 1))});
    }
    // Each level runs four times: untouched, with its listed solution, and with either door
    // pressed alone.
    const std::vector<Moves> cases = {{}, solved, {{}, {DoorControlDoor::UP}}, {{}, {DoorControlDoor::DOWN}}};
    for (size_t c = 0; c < cases.size(); ++c) {
      const Record full = FullRun(level, cases[c]);
      const Record lean = LeanRun(level, cases[c]);
      EXPECT_EQ(lean, full) << "Level_" << n << " case " << c << "\nlean:\n" << lean << "full:\n" << full;
    }
  }
}

TEST(FastRun, GeneratedCabinsRunAsInTheGame) {
  // A fixed seed repeats the same cabins on each run with the same standard library; the
  // distributions may give other numbers under another one.
  std::mt19937 random(20261224);
  int ended = 0;
  int passed = 0;
  int givenUp = 0;
  for (int i = 0; i < 300; ++i) {
    const nlohmann::json level = simtest::GeneratedCabin(random);
    // Draws from the same generator as the cabin, so one draw more or less here changes all the
    // cabins that follow.
    const Moves moves = RandomMoves(level, random);
    const Record full = FullRun(level, moves);
    const Record lean = LeanRun(level, moves);
    // Stops at the first difference and prints the whole level, so that the cabin can be replayed
    // alone.
    ASSERT_EQ(lean, full) << "cabin " << i << ": " << level.dump() << "\nlean:\n" << lean << "full:\n" << full;
    ended += full.ended ? 1 : 0;
    passed += full.result > 0 ? 1 : 0;
    givenUp += GivenUpWrongly(level, moves, full);
  }
  // A run given up early never had the key characters it was asked for.
  EXPECT_EQ(givenUp, 0);
  // The cabins are varied enough to end and to pass in both ways.
  EXPECT_GT(ended, 200);
  // Of 300 cabins more than 50 must pass, and the next line requires at least 11 that do not.
  EXPECT_GT(passed, 50);
  EXPECT_LT(passed, 290);
}
