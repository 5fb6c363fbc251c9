/*
 * Runs one passenger drag at a time, driven by three input signals: finger down fills
 * activeDragObject_, movement shifts its view and tracks targetObject, and finger up hands the
 * record to the receiver and clears it. During the drag the view sits on its own layer, which the
 * board queries leave out, so hits report what lies beneath it. This class does not change the
 * model itself; the receiver's DropObject does that, and the layer, drawing order and ghost are
 * tidied up here afterwards.
 */
#include "board/input/DragDropSystem.h"

#include "board/input/BoardPicking.h"
#include "board/input/DraggableObject.h"
#include "board/input/DropContainer.h"
#include "board/input/DropRules.h"
#include "board/passenger/PassengerGridView.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/model/IGameModel.h"
#include "ui/IPopUpManager.h"

namespace {

using Sfx = UISignals::AudioSfxSignal::SFX;

using BoardPicking::Flat;

}  // namespace

DragDropSystem::DragDropSystem(ISignalBus& signalBus, I2DPhysics& physics, IGameModel& gameModel,
                               IPopUpManager& popUpManager, engine::IRoutineRunner& routineRunner,
                               IAssetProvider& assetProvider)
    : signalBus(signalBus),
      physics(physics),
      gameModel(gameModel),
      popUpManager(popUpManager),
      routineRunner(routineRunner),
      assetProvider(assetProvider) {
  signalBus.Subscribe<InputSignals::FingerDown>(this, &DragDropSystem::CheckForObjectToDrag);
  signalBus.Subscribe<InputSignals::FingerDragged>(this, &DragDropSystem::DragActiveObject);
  signalBus.Subscribe<InputSignals::FingerUp>(this, &DragDropSystem::DropActiveObject);
  // Tells the destructor that the handlers are still registered.
  subscribed_ = true;
}

DragDropSystem::~DragDropSystem() {
  // A system dropped without ShutDown must not leave handlers to a dead object.
  if (!subscribed_) return;
  signalBus.TryUnsubscribe<InputSignals::FingerDown>(this, &DragDropSystem::CheckForObjectToDrag);
  signalBus.TryUnsubscribe<InputSignals::FingerDragged>(this, &DragDropSystem::DragActiveObject);
  signalBus.TryUnsubscribe<InputSignals::FingerUp>(this, &DragDropSystem::DropActiveObject);
}

void DragDropSystem::ShutDown() {
  signalBus.Unsubscribe<InputSignals::FingerDown>(this, &DragDropSystem::CheckForObjectToDrag);
  signalBus.Unsubscribe<InputSignals::FingerDragged>(this, &DragDropSystem::DragActiveObject);
  signalBus.Unsubscribe<InputSignals::FingerUp>(this, &DragDropSystem::DropActiveObject);
  // With the flag cleared, the destructor does not try to remove the handlers a second time.
  subscribed_ = false;
}

std::optional<engine::Vector3> DragDropSystem::TouchToWorld(engine::Vector2 screen) const {
  return BoardPicking::TouchToWorld(gameModel.ActiveMap(), screen);
}

// Leaves out the dragged layer; otherwise the view held under the finger would be reported along
// with the cells and passengers below it.
std::vector<engine::RaycastHit2D> DragDropSystem::BoardHitsAt(engine::Vector3 world) const {
  return physics.RaycastAll(Flat(world), engine::LayerMask::Except({DraggedObjectsLayer}));
}

void DragDropSystem::SetDrawingOrder(engine::SceneObject& view, int drawingOrder) {
  for (auto* renderer : view.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    renderer->Material().drawingOrder = drawingOrder;
  }
}

// Does nothing for a view without a PassengerGridView. The passenger's own ScaleDown also writes
// drawing order -1, so a caller that wants the raised order has to call SetDrawingOrder
// afterwards.
void DragDropSystem::ScaleDown(engine::SceneObject& view) {
  if (auto* passenger = view.GetComponent<PassengerGridView>()) passenger->ScaleDown();
}

void DragDropSystem::CheckForObjectToDrag(const InputSignals::FingerDown& signal) {
  // A finger down during a running drag is ignored, so the stored start position and ghost are not
  // overwritten.
  if (popUpManager.PopUpOpen() || activeDragObject_) return;
  if (targetObject) targetObject->ScaleDown();
  const auto world = TouchToWorld(signal.FingerScreenPosition);
  IMap* map = gameModel.ActiveMap();
  if (!world || !map) return;

  engine::SceneObject* view = nullptr;
  // Hits come front-most first, so the first one with a DraggableObject is the passenger nearest
  // the viewer; cells and other elements are passed over.
  for (const auto& hit : BoardHitsAt(*world)) {
    if (hit.object->GetComponent<DraggableObject>()) {
      view = hit.object;
      break;
    }
  }
  if (!view) return;

  // The view only names the cell; the map says who stands there. An empty cell, a key character or
  // a spent budget (say 3 of 3 swaps used) ends here with the failure sound, before any state has
  // changed.
  const IMapTile* tile = map->GetGridField(DropRules::CellOf(view->LocalPosition()));
  IGridEntity* entity = tile ? tile->ActiveEntity() : nullptr;
  if (!entity || DropRules::IsKeyCharacter(entity) || map->UsedSwaps() >= map->TotalSwaps()) {
    signalBus.Fire(UISignals::AudioSfxSignal(Sfx::CHARACTER_SWIPE_FAILED));
    return;
  }

  DragObject drag;
  drag.ViewObject = view;
  // Must be read before the next line replaces the layer, because the drop restores it from here.
  drag.OriginalLayer = view->Layer();
  view->SetLayer(DraggedObjectsLayer);
  drag.StartPosition = view->Position();
  drag.LocalStartPostion = view->LocalPosition();
  // Keeps the grab point. A passenger at x 2.0 touched at x 1.8 gives an offset of 0.2, so a touch
  // at 5.0 puts it at 5.2 instead of jumping its centre to the finger.
  drag.WorldOffsetToTouch = drag.StartPosition - *world;
  // The ghost comes back through OnEntityCreated, which stores it so the drop can remove it. The
  // callback captures this, so the system must still exist when it runs.
  signalBus.Fire(CoreGameSignals::PlaceEntityViewSignal(
      entity, [this](engine::SceneObject* created) { OnEntityCreated(created); }));
  activeDragObject_ = drag;
  ScaleDown(*view);
  SetDrawingOrder(*view, DraggedDrawingOrder);
}

void DragDropSystem::OnEntityCreated(engine::SceneObject* view) {
  // A null view is stored as no ghost, and the drop then has nothing to destroy.
  ghost = view;
  if (!view) return;
  if (auto* passenger = view->GetComponent<PassengerGridView>()) passenger->SetTransparent();
}

void DragDropSystem::DragActiveObject(const InputSignals::FingerDragged& signal) {
  if (popUpManager.PopUpOpen()) return;
  const auto world = TouchToWorld(signal.FingerScreenPosition);
  if (!world) return;
  if (activeDragObject_) {
    engine::SceneObject& view = *activeDragObject_->ViewObject;
    view.SetPosition(*world + activeDragObject_->WorldOffsetToTouch);
    ScaleDown(view);
    SetDrawingOrder(view, DraggedDrawingOrder);
  }
  for (const auto& hit : BoardHitsAt(*world)) {
    auto* passenger = hit.object->GetComponent<PassengerGridView>();
    // The dragged view and its ghost are ruled out so that a passenger is not offered as its own
    // drop target.
    const bool qualifies =
        passenger && activeDragObject_ && hit.object != activeDragObject_->ViewObject && hit.object != ghost;
    if (!qualifies) {
      // A hit that does not qualify, such as a cell, shrinks the current target and the scan goes
      // on; a suitable passenger further down the list is enlarged again below.
      if (targetObject) targetObject->ScaleDown();
      continue;
    }
    // A key character ends the scan, so no passenger behind it is highlighted either.
    if (DropRules::IsKeyCharacter(passenger->ObservedEntity())) break;
    // Shrinking comes before enlarging, so when the old and new target are the same passenger it
    // ends up enlarged.
    if (targetObject) targetObject->ScaleDown();
    passenger->ScaleUp();
    targetObject = passenger;
    break;
  }
}

void DragDropSystem::DropActiveObject(const InputSignals::FingerUp& signal) {
  if (popUpManager.PopUpOpen()) return;
  if (targetObject) {
    targetObject->ScaleDown();
    targetObject = nullptr;
  }
  if (!activeDragObject_) return;
  const DragObject drag = *activeDragObject_;
  engine::SceneObject& view = *drag.ViewObject;

  const auto world = TouchToWorld(signal.FingerScreenPosition);
  // Only the front-most element is asked for, and it alone decides the drop. A touch that cannot
  // be mapped to the world counts as no hit.
  const auto hit = world ? physics.Raycast(Flat(*world), engine::LayerMask::Except({DraggedObjectsLayer}))
                         : std::optional<engine::RaycastHit2D>{};
  if (!hit) {
    // The model was not touched during the drag, so putting the view back is enough.
    view.SetPosition(drag.StartPosition);
  } else if (auto* container = hit->object->GetComponent<DropContainer>()) {
    // True comes back only for a counted swap, so refused drops and drops on the same cell stay
    // without the swipe sound.
    if (container->DropObject(drag)) signalBus.Fire(UISignals::AudioSfxSignal(Sfx::CHARACTER_SWIPE));
  } else if (auto* draggable = hit->object->GetComponent<DraggableObject>()) {
    if (draggable->DropObject(drag)) signalBus.Fire(UISignals::AudioSfxSignal(Sfx::CHARACTER_SWIPE));
  } else {
    view.SetPosition(drag.StartPosition);
  }

  SetDrawingOrder(view, -1);
  ScaleDown(view);
  // Leaving the dragged layer makes the view visible to the board queries again, whatever the
  // outcome of the drop.
  view.SetLayer(drag.OriginalLayer);
  activeDragObject_.reset();
  if (ghost) {
    signalBus.Fire(CoreGameSignals::DestroyEntityViewSignal(ghost));
    ghost = nullptr;
  }
}
