// DoorControl: the model side of a door button. UP controls the exit with
// the highest row, DOWN the one with the lowest; with a single exit only the
// button on its side shows. Pressing fires the toggle; the exit tile and the
// game model do the rest (a closed door costs a swap, unchecked).
#pragma once

#include <optional>

#include "engine/math/Vector.h"
#include "signals/ISignalBus.h"
#include "signals/values/DoorType.h"
#include "simulation/model/IGameModel.h"

class DoorControl final {
 public:
  using Door = DoorControlDoor;

  DoorControl(Door targetDoor, ISignalBus& signalBus, IGameModel& gameModel)
      : targetDoor_(targetDoor), signalBus_(signalBus), gameModel_(gameModel) {}

  // Takes the exit from the active map; call once the level's map is active.
  void Setup();
  bool IsSetUp() const { return exit_.has_value(); }
  bool IsVisible() const { return visible_; }
  std::optional<engine::Vector2> ControlledExit() const { return exit_; }
  Door TargetDoor() const { return targetDoor_; }
  void Press();

 private:
  Door targetDoor_;
  ISignalBus& signalBus_;
  IGameModel& gameModel_;
  std::optional<engine::Vector2> exit_;
  bool visible_ = true;
};
