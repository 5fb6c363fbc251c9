// GangwayTileView: an aisle cell. On the split column of a split aisle it
// shows an arrow towards the exit this part of the aisle leads to; the arrow
// turns on each toggle of that door and hides while no exit is open.
#pragma once

#include "board/views/MapTileView.h"
#include "engine/math/Vector.h"
#include "signals/CoreGameSignals.h"

class ISignalBus;

class GangwayTileView final : public MapTileView {
 public:
  // Subscribes ToggleDoor and AvailableExitsChanged (until destroyed).
  void Setup(ISignalBus& signalBus);
  void ShowArrow(bool visible);
  // Turns the arrow about the depth axis.
  void Rotate(float degrees);
  bool IsSetUp() const { return signalBus != nullptr; }

  // Authored.
  engine::SceneObject* Arrow = nullptr;
  engine::Vector2 RelatedDoor;

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void OnDestroy() override;

 private:
  void OnToggleDoor(const CoreGameSignals::ToggleDoor& signal);
  void OnAvailableExitsChanged(const CoreGameSignals::AvailableExitsChanged& signal);

  ISignalBus* signalBus = nullptr;
};
