/*
 * Plays one level from the swap phase to its evaluation without a screen, driven by a list of
 * scripted actions. The list is put together and checked for order first; then a cursor moves
 * through it, applying what is due before the simulation starts, at its start and after each
 * frame. Bus subscriptions count the ticks, collect the trace and tell the loop when to stop.
 * Refusals travel as an optional text, where nullopt means success, and end up in the outcome's
 * message. The final figures are read from the map after the simulation phase has been left.
 */
#include "composition/scenario/Scenario.h"

#include <nlohmann/json.hpp>

#include "composition/scenario/SimSession.h"
#include "consumables/ConsumableTypeName.h"
#include "consumables/IConsumable.h"
#include "consumables/IConsumableFactory.h"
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

// Null for a cell outside the grid, an empty one or one whose entity is no passenger, so callers
// need a single check.
IPassengerGridEntity* PassengerAt(IMap& map, CellPosition cell) {
  IMapTile* tile = map.GetGridField(cell);
  return tile ? dynamic_cast<IPassengerGridEntity*>(tile->ActiveEntity()) : nullptr;
}

std::string Describe(const ScriptedAction& action) {
  switch (action.kind) {
    case ScriptedAction::Kind::Swap:
      return "swap " + DescribeCell(action.swap.from) + " -> " + DescribeCell(action.swap.to);
    case ScriptedAction::Kind::Undo:
      return "undo";
    case ScriptedAction::Kind::Door:
      return std::string("door button ") + DoorName(action.door);
    case ScriptedAction::Kind::Booster:
      return "booster " + ConsumableTypeName(action.booster) + " on " + DescribeCell(action.cell);
  }
  return "action";
}

// The swaps and door presses of the options first, then the actions; none
// of the simulation phase before one of the swap phase, ticks in order, and
// swaps and undos only while the drag and drop runs.
std::optional<std::string> OrderedActions(const ScenarioOptions& options, std::vector<ScriptedAction>& all) {
  // Kind and tick are left at the defaults of ScriptedAction, so this loop depends on those
  // meaning a swap in the swap phase.
  for (const auto& swap : options.swaps) {
    ScriptedAction drag;
    drag.swap = swap;
    all.push_back(drag);
  }
  for (DoorControlDoor door : options.closes) {
    ScriptedAction press;
    press.kind = ScriptedAction::Kind::Door;
    press.door = door;
    all.push_back(press);
  }
  all.insert(all.end(), options.actions.begin(), options.actions.end());
  // Tick -1 stands for the swap phase, and starting there also refuses lower values. Equal ticks
  // are allowed and keep their order; ticks -1, 3, 2 fail at the third action, which comes after
  // tick 3.
  int tick = -1;
  for (size_t i = 0; i < all.size(); ++i) {
    const ScriptedAction& action = all[i];
    const std::string name = "action " + std::to_string(i + 1) + " (" + Describe(action) + ")";
    if (action.tick < tick) return name + " comes after an action of tick " + std::to_string(tick);
    tick = action.tick;
    if (tick >= 0 && (action.kind == ScriptedAction::Kind::Swap || action.kind == ScriptedAction::Kind::Undo)) {
      return name + " lies in the simulation phase, where nothing is dragged";
    }
  }
  return std::nullopt;
}

// Keeps the boosters applied in this run: one may still be at work (a cart).
using AppliedBoosters = std::vector<std::unique_ptr<IConsumable>>;

// Carries out one action and returns why it was refused, or nullopt when it was done. The caller
// has already checked the phase and the order, so only the state of the game is tested here.
std::optional<std::string> ApplyAction(SimSession& session, const ScriptedAction& action, IConsumableFactory* boosters,
                                       AppliedBoosters& applied) {
  switch (action.kind) {
    case ScriptedAction::Kind::Swap:
      return ApplySwap(session, action.swap);
    case ScriptedAction::Kind::Undo: {
      auto& history = session.Services().Resolve<ISwapHistory>();
      if (!history.CanUndo()) return "no swap to take back (one undo a swap phase)";
      history.Undo(false);
      return std::nullopt;
    }
    case ScriptedAction::Kind::Door: {
      // A control is made for this single press; Setup has to run before its visibility is read.
      DoorControl button(action.door, session.Bus(), session.Model());
      button.Setup();
      if (!button.IsVisible()) return "it is hidden on this level";
      button.Press();
      return std::nullopt;
    }
    case ScriptedAction::Kind::Booster: {
      if (!boosters) return "no boosters are applied here";
      auto consumable = boosters->CreateInstance(action.booster);
      if (!consumable) return "no booster of this kind";
      IMapTile* tile = session.ActiveMap().GetGridField(action.cell);
      if (!tile) return "the cell lies outside the grid";
      if (!consumable->Apply(tile)) return "the booster does not take the cell";
      // Announced only after Apply took the cell, so listeners do not hear of a refused booster.
      session.Bus().Fire(CoreGameSignals::ConsumableItemApplied(action.booster, tile));
      applied.push_back(std::move(consumable));
      return std::nullopt;
    }
  }
  return "unknown action";
}

}  // namespace

std::string DescribeCell(CellPosition cell) {
  return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// Makes the move a player's drag would make. The checks run from the grid to the dragged
// passenger, the swap budget and the target, and all of them come before the first change, so a
// refused swap leaves the map as it was.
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
  // With 2 of 2 swaps used the next one is refused; the count only rises below, after a successful
  // move.
  if (map.UsedSwaps() >= map.TotalSwaps()) {
    return "no swaps left (" + std::to_string(map.UsedSwaps()) + " of " + std::to_string(map.TotalSwaps()) + " used)";
  }
  if (swap.from == swap.to) return "the two cells are the same";
  IMapTile* target = map.GetGridField(swap.to);
  IGridEntity* occupant = target->ActiveEntity();
  // Tested before the general passenger check, which leaves only ordinary passengers and blockers
  // to tell apart afterwards.
  if (occupant && IsKeyCharacterPassenger(occupant)) {
    return "the passenger on " + DescribeCell(swap.to) + " is a key character";
  }
  if (occupant && !IsPassenger(occupant)) return DescribeCell(swap.to) + " holds a blocker";
  // The tile type matters only for a free target; where an ordinary passenger stands, the two
  // trade places whatever the tile is.
  if (!occupant && !dynamic_cast<PassengerSeatTile*>(target) && !dynamic_cast<GangwayMapTile*>(target)) {
    return DescribeCell(swap.to) + " is free but neither a seat nor an aisle cell";
  }

  if (occupant) {
    occupant->SwapPosition(*dragged);
  } else {
    dragged->TeleportTo(swap.to);
  }
  // The move is counted and recorded only once it has happened. The history needs the entry so
  // that a later undo action has something to take back.
  session.Model().Swap();
  session.Services().Resolve<ISwapHistory>().RegisterMove(swap.from, swap.to);
  return std::nullopt;
}

ScenarioOutcome RunScenario(SimSession& session, const ScenarioOptions& options) {
  ScenarioOutcome outcome;
  ISignalBus& bus = session.Bus();
  IMap& map = session.ActiveMap();

  std::vector<ScriptedAction> actions;
  if (auto disorder = OrderedActions(options, actions)) {
    outcome.status = ScenarioOutcome::Status::Refused;
    outcome.message = *disorder;
    return outcome;
  }
  AppliedBoosters applied;
  size_t next = 0;
  // Applies the actions due by `tick`; false once one is refused.
  const auto applyDue = [&](int tick) {
    // The cursor lives outside the lambda, so each action is applied at most once. For ticks -1,
    // -1, 0, 3, the call with -1 takes two actions, the call with 0 takes the third, and the
    // fourth waits until three ticks have run.
    for (; next < actions.size() && actions[next].tick <= tick; ++next) {
      if (auto refusal = ApplyAction(session, actions[next], options.boosters, applied)) {
        outcome.status = ScenarioOutcome::Status::Refused;
        outcome.message = Describe(actions[next]) + " refused: " + *refusal;
        // Swaps get a message with their place in the merged list, counted from 1.
        if (actions[next].kind == ScriptedAction::Kind::Swap) {
          outcome.message = "swap " + std::to_string(next + 1) + " " + DescribeCell(actions[next].swap.from) + " -> " +
                            DescribeCell(actions[next].swap.to) + " refused: " + *refusal;
        }
        return false;
      }
    }
    return true;
  };

  // The swap phase must be open before the actions of tick -1 are applied.
  bus.Fire(GameFlowSignals::StartSwapMode{});
  if (!applyDue(-1)) return outcome;

  // The swap screen's start button, then the phase change as the states take it.
  bus.Fire(GameFlowSignals::StartSimulationMode{});
  CorePhaseSteps steps(bus, session.Services().Resolve<IGridEntityTickManager>(), session.Model());
  steps.ExitSwap();
  steps.EnterSimulation();

  nlohmann::ordered_json moves = nlohmann::ordered_json::array();
  nlohmann::ordered_json deboarded = nlohmann::ordered_json::array();
  bool decided = false;
  bool evaluationRequested = false;
  // The address of the local outcome serves as the subscriber key, unique to this call while it
  // runs; the tags tell its subscriptions apart.
  const void* owner = &outcome;
  // Subscribed after the swap phase, so the trace does not list the moves made by scripted swaps.
  bus.Subscribe<CoreGameSignals::EntityPositionChanged>(owner, MoveTag, [&](const auto& signal) {
    const CellPosition cell = signal.Entity->GridPosition();
    moves.push_back({{"passenger", session.IndexOf(signal.Entity)}, {"to", {cell.x, cell.y}}});
  });
  bus.Subscribe<CoreGameSignals::EntityDeboarded>(
      owner, DeboardTag, [&](const auto& signal) { deboarded.push_back(session.IndexOf(signal.Entity)); });
  // Once the shutter closes, the tick limit no longer applies and the loop waits for the
  // evaluation request.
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
    // Emptied even without a trace, so every line holds only what happened since the tick before.
    moves = nlohmann::ordered_json::array();
    deboarded = nlohmann::ordered_json::array();
  });

  // A frame delivers one tick at most, so the actions due after a tick
  // happen before the next one, as the player made them.
  bool refused = !applyDue(0);
  // Actions of tick 0 have been applied by now, after the phase change and before the first tick.
  // A refusal there skips the loop but still passes through the clean-up below.
  while (!evaluationRequested && !refused) {
    session.Loop().RunFrame();
    // A frame without a tick leaves the count as it was, so nothing new falls due. An action of
    // tick 3 is applied after the frame that delivered the third tick and before the fourth.
    refused = !applyDue(outcome.ticks);
    if (!decided && outcome.ticks >= options.maxTicks) {
      outcome.status = ScenarioOutcome::Status::NotEnded;
      outcome.message = "the run has not ended after " + std::to_string(options.maxTicks) + " ticks";
      break;
    }
  }
  // The handlers hold references to locals of this function, so they must go before any return
  // below. They also go before ExitSimulation, so signals fired there change neither the count nor
  // the flags.
  bus.Unsubscribe<CoreGameSignals::SimulationTick>(owner, TickTag);
  bus.Unsubscribe<CoreGameSignals::EntityPositionChanged>(owner, MoveTag);
  bus.Unsubscribe<CoreGameSignals::EntityDeboarded>(owner, DeboardTag);
  bus.Unsubscribe<CoreGameSignals::CloseShutter>(owner, ShutterTag);
  bus.Unsubscribe<GameFlowSignals::StartEvaluationMode>(owner, EvaluationTag);
  steps.ExitSimulation();
  // The status and message were set by applyDue; the result figures are left unfilled.
  if (refused) return outcome;
  // Actions still waiting when the run ends could not have been made: if it ends after 12 ticks,
  // one of tick 15 is refused. A run stopped by the limit keeps its NotEnded status instead, and
  // its figures are still read below.
  if (outcome.status != ScenarioOutcome::Status::NotEnded && next < actions.size()) {
    outcome.status = ScenarioOutcome::Status::Refused;
    outcome.message = Describe(actions[next]) + " refused: the run ended after " + std::to_string(outcome.ticks) +
                      " ticks, before tick " + std::to_string(actions[next].tick);
    return outcome;
  }

  const auto results = EvaluationResults::ForMap(map);
  outcome.result = results->Result();
  outcome.deboardedKeyCharacters = results->DeboardedCharactersCount();
  outcome.totalKeyCharacters = results->TotalKeyCharacters();
  outcome.required = results->RequiredKeyCharacters();
  outcome.usedSwaps = map.UsedSwaps();
  outcome.remainingTurns = map.RemainingTurns();
  return outcome;
}

// The ordered JSON type keeps the keys in the order they are set here. The result appears twice,
// as its name and as its number of stars.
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
