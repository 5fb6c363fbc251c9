/*
 * Swaps a door marker between its open and closed look. Inject subscribes to the door signal and
 * OnDestroy unsubscribes; the signal and the board's direct ShowState call both end in Show, so
 * flag, sprite and overlay change together.
 */
#include "board/views/ExitMarkerView.h"

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "signals/ISignalBus.h"

void ExitMarkerView::ReadFields(engine::FieldReader& fields) {
  fields.Asset("openSprite", openSprite);
  fields.Asset("closedSprite", closedSprite);
  fields.Ref("spriteRenderer", spriteRenderer);
  fields.Ref("closedOverlay", closedOverlay);
  fields.ReadEnum("targetDoor", targetDoor, {{"UP", DoorControlDoor::UP}, {"DOWN", DoorControlDoor::DOWN}});
}

void ExitMarkerView::Inject(engine::Container& container) {
  signalBus = &container.Resolve<ISignalBus>();
  signalBus->Subscribe<CoreGameSignals::DoorStateChange>(this, &ExitMarkerView::OnDoorStateChange);
}

void ExitMarkerView::OnDoorStateChange(const CoreGameSignals::DoorStateChange& signal) {
  // Signals for the other door arrive here too and are dropped.
  if (signal.Door == targetDoor) Show(signal.Closed);
}

void ExitMarkerView::Show(bool closed) {
  // Stored ahead of the null checks, so ShowsClosed is right even for a marker without renderer or
  // overlay.
  closed_ = closed;
  if (spriteRenderer) spriteRenderer->sprite = closed ? closedSprite : openSprite;
  if (closedOverlay) closedOverlay->SetActive(closed);
}

void ExitMarkerView::OnDestroy() {
  if (signalBus) signalBus->TryUnsubscribe<CoreGameSignals::DoorStateChange>(this, &ExitMarkerView::OnDoorStateChange);
}
