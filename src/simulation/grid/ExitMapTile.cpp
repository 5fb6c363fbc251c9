/*
 * Turns a door toggle from the signal bus into a new path cost for the exit's cell, then announces
 * the new state.
 */
#include "simulation/grid/ExitMapTile.h"

ExitMapTile::ExitMapTile(engine::Vector2 gridPosition, ISignalBus& signalBus)
    : BaseMapTile(gridPosition), signalBus_(signalBus) {
  SetCostsToPass(0);
  signalBus_.Subscribe<CoreGameSignals::ToggleDoor>(this, &ExitMapTile::OnToggleDoor);
}

ExitMapTile::~ExitMapTile() {
  signalBus_.TryUnsubscribe<CoreGameSignals::ToggleDoor>(this, &ExitMapTile::OnToggleDoor);
}

void ExitMapTile::SetClosed(bool closed) {
  closed_ = closed;
  SetCostsToPass(closed ? Impassable : 0);
}

void ExitMapTile::OnToggleDoor(const CoreGameSignals::ToggleDoor& signal) {
  if (!(signal.GridPosition == GridPosition())) return;
  SetClosed(!closed_);
  // Fired last, so a listener that reads this tile already finds the new cost.
  signalBus_.Fire(CoreGameSignals::DoorStateChange(closed_, signal.Door));
}
