/*
 * Keeps an aisle arrow in step with the doors through two bus signals. Setup stores the bus and
 * subscribes, the handlers turn, show or hide the arrow, and OnDestroy ends both subscriptions; a
 * cell without Setup stays passive.
 */
#include "board/views/GangwayTileView.h"

#include "engine/assets/FieldReader.h"
#include "engine/scene/SceneObject.h"
#include "signals/ISignalBus.h"

void GangwayTileView::Setup(ISignalBus& bus) {
  // Only the first bus is kept. Subscribed twice, one toggle could turn the arrow by 360 degrees,
  // back to where it was.
  if (signalBus) return;
  signalBus = &bus;
  signalBus->Subscribe<CoreGameSignals::ToggleDoor>(this, &GangwayTileView::OnToggleDoor);
  signalBus->Subscribe<CoreGameSignals::AvailableExitsChanged>(this, &GangwayTileView::OnAvailableExitsChanged);
}

void GangwayTileView::ShowArrow(bool visible) {
  if (Arrow) Arrow->SetActive(visible);
}

void GangwayTileView::Rotate(float degrees) {
  if (Arrow) Arrow->SetLocalRotation(Arrow->LocalRotation() + degrees);
}

void GangwayTileView::OnToggleDoor(const CoreGameSignals::ToggleDoor& signal) {
  // RelatedDoor must equal the door's grid cell exactly, or the toggle is ignored.
  if (signal.GridPosition == RelatedDoor) Rotate(180.0f);
}

void GangwayTileView::OnAvailableExitsChanged(const CoreGameSignals::AvailableExitsChanged& signal) {
  ShowArrow(!signal.AvailableExits.empty());
}

void GangwayTileView::ReadFields(engine::FieldReader& fields) {
  MapTileView::ReadFields(fields);
  fields.Ref("Arrow", Arrow);
  fields.Read("RelatedDoor", RelatedDoor);
}

void GangwayTileView::OnDestroy() {
  if (!signalBus) return;
  signalBus->TryUnsubscribe<CoreGameSignals::ToggleDoor>(this, &GangwayTileView::OnToggleDoor);
  signalBus->TryUnsubscribe<CoreGameSignals::AvailableExitsChanged>(this, &GangwayTileView::OnAvailableExitsChanged);
}
