// CoreGameSignals: the running level. Pointers to simulation objects are
// non-owning and valid during delivery.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneForward.h"
#include "signals/values/ConsumableType.h"
#include "signals/values/DoorType.h"
#include "signals/values/SimulationForward.h"

// Describes the events of a running level as small structs that are told apart by type. Some are
// bare notices or requests; others carry cells, states or the object concerned. Lists, callbacks
// and evaluation results are held by the signal itself, while simulation and scene objects are
// passed as raw pointers.
struct CoreGameSignals {
  struct StartSimulationTimer {};
  struct StopSimulationTimer {};
  struct UsedSwapChanged {};
  // A drag the swap history took (from the dragged passenger's cell to the
  // drop cell), and a swap it took back: what a run's record keeps.
  struct SwapRegistered {
    // Four integers of one type, so a wrong order still compiles: (1, 2, 3, 4) is a drag from cell
    // (1, 2) to cell (3, 4).
    SwapRegistered(int fromX, int fromY, int toX, int toY) : FromX(fromX), FromY(fromY), ToX(toX), ToY(toY) {}
    int FromX;
    int FromY;
    int ToX;
    int ToY;
  };
  // Carries no cells, so a handler that needs them must have kept those of the earlier
  // SwapRegistered.
  struct SwapUndone {};
  struct SimulationTick {};
  struct ToggleDoor {
    ToggleDoor(engine::Vector2 gridPosition, DoorControlDoor door) : GridPosition(gridPosition), Door(door) {}
    engine::Vector2 GridPosition;
    DoorControlDoor Door;
  };
  struct DoorStateChange {
    // Unlike ToggleDoor, this gives no grid position: a handler learns which door value changed,
    // not at which cell.
    DoorStateChange(bool closed, DoorControlDoor door) : Closed(closed), Door(door) {}
    bool Closed;
    DoorControlDoor Door;
  };
  struct GridStateChanged {};
  struct AvailableExitsChanged {
    // Taken by value and moved, so the signal has its own list and later changes to the sender's
    // do not reach it.
    explicit AvailableExitsChanged(std::vector<engine::Vector2> availableExits)
        : AvailableExits(std::move(availableExits)) {}
    std::vector<engine::Vector2> AvailableExits;
  };
  struct Evaluate {
    explicit Evaluate(IMap* map) : Map(map) {}
    IMap* Map;
  };
  struct ShowEvaluation {
    // Shared ownership lets a handler keep the results after delivery by copying the pointer,
    // which the raw pointers here do not allow.
    explicit ShowEvaluation(std::shared_ptr<IEvaluationResults> evaluationResults)
        : EvaluationResults(std::move(evaluationResults)) {}
    std::shared_ptr<IEvaluationResults> EvaluationResults;
  };
  struct LockSimulationTick {};
  struct UnlockSimulationTick {};
  struct EntityDeboarded {
    explicit EntityDeboarded(IGridEntity* entity) : Entity(entity) {}
    IGridEntity* Entity;
  };
  struct RegisterGridEntity {
    explicit RegisterGridEntity(IGridEntity* gridEntity) : GridEntity(gridEntity) {}
    IGridEntity* GridEntity;
  };
  struct SelectConsumableItem {
    explicit SelectConsumableItem(ConsumableType type) : Type(type) {}
    ConsumableType Type;
  };
  struct CancelConsumableItem {};
  struct ConsumableItemApplied {
    ConsumableItemApplied(ConsumableType type, IMapTile* target) : Type(type), Target(target) {}
    ConsumableType Type;
    IMapTile* Target;
  };
  struct DestroyEntityViewSignal {
    explicit DestroyEntityViewSignal(engine::SceneObject* viewObject) : ViewObject(viewObject) {}
    engine::SceneObject* ViewObject;
  };
  struct PlaceEntityViewSignal {
    // The callback gives the handler a way to pass a scene object back to the sender. Calling an
    // empty std::function throws, so a sender with no use for the object should still supply one
    // if the handler calls it unchecked.
    PlaceEntityViewSignal(IGridEntity* gridEntity, std::function<void(engine::SceneObject*)> callback)
        : GridEntity(gridEntity), Callback(std::move(callback)) {}
    IGridEntity* GridEntity;
    std::function<void(engine::SceneObject*)> Callback;
  };
  struct EntityPositionChanged {
    explicit EntityPositionChanged(IGridEntity* entity) : Entity(entity) {}
    IGridEntity* Entity;
  };
  struct CloseShutter {};
};
