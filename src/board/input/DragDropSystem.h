// DragDropSystem: drag-and-drop swapping in the swap phase. On the first
// finger down it picks up the ordinary passenger under the finger (while
// swaps are left), leaving a half-transparent ghost on its cell; the view
// follows the finger above the whole board, the ordinary passenger under
// the finger is enlarged as the drop target, and on release the element
// under the finger (a passenger view's DraggableObject or a cell's
// DropContainer) decides what the drop does to the model. Touches are
// ignored while a pop-up is open. Exists from the swap phase's start to its
// end; ShutDown removes its handlers.
#pragma once

#include <optional>

#include "board/input/DragObject.h"
#include "board/input/I2DPhysics.h"
#include "signals/InputSignals.h"

namespace engine {
class IRoutineRunner;
class SceneObject;
}  // namespace engine
class IAssetProvider;
class IGameModel;
class IPopUpManager;
class ISignalBus;
class PassengerGridView;

class DragDropSystem final {
 public:
  static constexpr const char* DraggedObjectsLayer = "DraggedObjects";
  static constexpr int DraggedDrawingOrder = 4000;

  DragDropSystem(ISignalBus& signalBus, I2DPhysics& physics, IGameModel& gameModel, IPopUpManager& popUpManager,
                 engine::IRoutineRunner& routineRunner, IAssetProvider& assetProvider);
  ~DragDropSystem();
  DragDropSystem(const DragDropSystem&) = delete;
  DragDropSystem& operator=(const DragDropSystem&) = delete;

  // Removes the three touch handlers (each must still be subscribed).
  void ShutDown();
  // The board made the ghost asked for at the start of a drag.
  void OnEntityCreated(engine::SceneObject* view);

  const std::optional<DragObject>& ActiveDragObject() const { return activeDragObject_; }
  PassengerGridView* TargetObject() const { return targetObject; }
  engine::SceneObject* Ghost() const { return ghost; }

 private:
  void CheckForObjectToDrag(const InputSignals::FingerDown& signal);
  void DragActiveObject(const InputSignals::FingerDragged& signal);
  void DropActiveObject(const InputSignals::FingerUp& signal);
  // The touch in world space through the board camera; none without one.
  std::optional<engine::Vector3> TouchToWorld(engine::Vector2 screen) const;
  std::vector<engine::RaycastHit2D> BoardHitsAt(engine::Vector3 world) const;
  static void SetDrawingOrder(engine::SceneObject& view, int drawingOrder);
  static void ScaleDown(engine::SceneObject& view);

  std::optional<DragObject> activeDragObject_;
  ISignalBus& signalBus;
  I2DPhysics& physics;
  IGameModel& gameModel;
  IPopUpManager& popUpManager;
  engine::IRoutineRunner& routineRunner;
  IAssetProvider& assetProvider;
  PassengerGridView* targetObject = nullptr;
  engine::SceneObject* ghost = nullptr;
  bool subscribed_ = false;
};
