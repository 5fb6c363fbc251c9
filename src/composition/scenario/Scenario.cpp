#include "composition/scenario/Scenario.h"

#include <nlohmann/json.hpp>

#include "composition/scenario/SimSession.h"
#include "flow/states/CorePhaseSteps.h"
#include "signals/CoreGameSignals.h"
#include "signals/GameFlowSignals.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/evaluation/EvaluationResults.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IPassengerGridEntity.h"
#include "simulation/grid/PassengerSeatTile.h"
#include "simulation/model/DoorControl.h"
#include "simulation/model/IGameModel.h"
#include "simulation/model/ISwapHistory.h"

namespace {

// Tags of the tool's own subscriptions.
enum Tag { TickTag = 1, MoveTag, DeboardTag, ShutterTag, EvaluationTag };

const char* DoorName(DoorControlDoor door) { return door == DoorControlDoor::UP ? "up" : "down"; }

IPassengerGridEntity* PassengerAt(IMap& map, CellPosition cell) {
  IMapTile* tile = map.GetGridField(cell);
  return tile ? dynamic_cast<IPassengerGridEntity*>(tile->ActiveEntity()) : nullptr;
}

}  // namespace

std::string DescribeCell(CellPosition cell) {
  return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

std::optional<std::string> ApplySwap(SimSession& session, const ScriptedSwap& swap) {
  IMap& map = session.ActiveMap();
  for (CellPosition cell : {swap.from, swap.to}) {
    if (!map.GetGridField(cell)) {
      return DescribeCell(cell) + " lies outside the " + std::to_string(map.SizeX()) + " x " +
             std::to_string(map.SizeY()) + " grid";
    }
  }
  IPassengerGridEntity* dragged = PassengerAt(map, swap.from);
  if (!dragged) return "no passenger stands on " + DescribeCell(swap.from);
  if (dragged->Values()->IsKeyCharacter) return "the passenger on " + DescribeCell(swap.from) + " is a key character";
  if (map.UsedSwaps() >= map.TotalSwaps()) {
    return "no swaps left (" + std::to_string(map.UsedSwaps()) + " of " + std::to_string(map.TotalSwaps()) + " used)";
  }
  if (swap.from == swap.to) return "the two cells are the same";
  IMapTile* target = map.GetGridField(swap.to);
  IGridEntity* occupant = target->ActiveEntity();
  if (occupant && IsKeyCharacterPassenger(occupant)) {
    return "the passenger on " + DescribeCell(swap.to) + " is a key character";
  }
  if (occupant && !IsPassenger(occupant)) return DescribeCell(swap.to) + " holds a blocker";
  if (!occupant && !dynamic_cast<PassengerSeatTile*>(target) && !dynamic_cast<GangwayMapTile*>(target)) {
    return DescribeCell(swap.to) + " is free but neither a seat nor an aisle cell";
  }

  if (occupant) {
    occupant->SwapPosition(*dragged);
  } else {
    dragged->TeleportTo(swap.to);
  }
  session.Model().Swap();
  session.Services().Resolve<ISwapHistory>().RegisterMove(swap.from, swap.to);
  return std::nullopt;
}

ScenarioOutcome RunScenario(SimSession& session, const ScenarioOptions& options) {
  ScenarioOutcome outcome;
  ISignalBus& bus = session.Bus();
  IMap& map = session.ActiveMap();

  bus.Fire(GameFlowSignals::StartSwapMode{});
  for (size_t i = 0; i < options.swaps.size(); ++i) {
    if (auto refusal = ApplySwap(session, options.swaps[i])) {
      outcome.status = ScenarioOutcome::Status::Refused;
      outcome.message = "swap " + std::to_string(i + 1) + " " + DescribeCell(options.swaps[i].from) + " -> " +
                        DescribeCell(options.swaps[i].to) + " refused: " + *refusal;
      return outcome;
    }
  }
  for (DoorControlDoor door : options.closes) {
    DoorControl button(door, bus, session.Model());
    button.Setup();
    if (!button.IsVisible()) {
      outcome.status = ScenarioOutcome::Status::Refused;
      outcome.message = std::string("door button ") + DoorName(door) + " refused: it is hidden on this level";
      return outcome;
    }
    button.Press();
  }

  // The swap screen's start button, then the phase change as the states take it.
  bus.Fire(GameFlowSignals::StartSimulationMode{});
  CorePhaseSteps steps(bus, session.Services().Resolve<IGridEntityTickManager>(), session.Model());
  steps.ExitSwap();
  steps.EnterSimulation();

  nlohmann::ordered_json moves = nlohmann::ordered_json::array();
  nlohmann::ordered_json deboarded = nlohmann::ordered_json::array();
  bool decided = false;
  bool evaluationRequested = false;
  const void* owner = &outcome;
  bus.Subscribe<CoreGameSignals::EntityPositionChanged>(owner, MoveTag, [&](const auto& signal) {
    const CellPosition cell = signal.Entity->GridPosition();
    moves.push_back({{"passenger", session.IndexOf(signal.Entity)}, {"to", {cell.x, cell.y}}});
  });
  bus.Subscribe<CoreGameSignals::EntityDeboarded>(
      owner, DeboardTag, [&](const auto& signal) { deboarded.push_back(session.IndexOf(signal.Entity)); });
  bus.Subscribe<CoreGameSignals::CloseShutter>(owner, ShutterTag, [&](const auto&) { decided = true; });
  bus.Subscribe<GameFlowSignals::StartEvaluationMode>(owner, EvaluationTag,
                                                      [&](const auto&) { evaluationRequested = true; });
  // Subscribed last, so every entity has acted when it runs.
  bus.Subscribe<CoreGameSignals::SimulationTick>(owner, TickTag, [&](const auto&) {
    ++outcome.ticks;
    if (options.trace) {
      nlohmann::ordered_json line;
      line["tick"] = outcome.ticks;
      line["remainingTurns"] = map.RemainingTurns();
      line["moves"] = moves;
      line["deboarded"] = deboarded;
      *options.trace << line.dump() << "\n";
    }
    moves = nlohmann::ordered_json::array();
    deboarded = nlohmann::ordered_json::array();
  });

  while (!evaluationRequested) {
    session.Loop().RunFrame();
    if (!decided && outcome.ticks >= options.maxTicks) {
      outcome.status = ScenarioOutcome::Status::NotEnded;
      outcome.message = "the run has not ended after " + std::to_string(options.maxTicks) + " ticks";
      break;
    }
  }
  bus.Unsubscribe<CoreGameSignals::SimulationTick>(owner, TickTag);
  bus.Unsubscribe<CoreGameSignals::EntityPositionChanged>(owner, MoveTag);
  bus.Unsubscribe<CoreGameSignals::EntityDeboarded>(owner, DeboardTag);
  bus.Unsubscribe<CoreGameSignals::CloseShutter>(owner, ShutterTag);
  bus.Unsubscribe<GameFlowSignals::StartEvaluationMode>(owner, EvaluationTag);
  steps.ExitSimulation();

  const auto results = EvaluationResults::ForMap(map);
  outcome.result = results->Result();
  outcome.deboardedKeyCharacters = results->DeboardedCharactersCount();
  outcome.totalKeyCharacters = results->TotalKeyCharacters();
  outcome.required = results->RequiredKeyCharacters();
  outcome.usedSwaps = map.UsedSwaps();
  outcome.remainingTurns = map.RemainingTurns();
  return outcome;
}

std::string ResultLine(const ScenarioOutcome& outcome) {
  nlohmann::ordered_json line;
  line["result"] = std::string(ToString(outcome.result));
  line["stars"] = static_cast<int>(outcome.result);
  line["deboardedKeyCharacters"] = outcome.deboardedKeyCharacters;
  line["totalKeyCharacters"] = outcome.totalKeyCharacters;
  line["required"] = outcome.required;
  line["ticks"] = outcome.ticks;
  line["usedSwaps"] = outcome.usedSwaps;
  line["remainingTurns"] = outcome.remainingTurns;
  return line.dump();
}
