// DraggableObject: the part of a passenger view that can be picked up and
// that receives a passenger dropped onto it. Dropping one ordinary
// passenger on another exchanges them and costs a swap; key characters are
// never displaced, and a refused drop puts the dragged passenger back.
#pragma once

#include <optional>

#include "board/input/DragObject.h"
#include "engine/scene/Component.h"

class IGameModel;
class ISignalBus;
class ISwapHistory;

class DraggableObject final : public engine::Component {
 public:
  void Inject(engine::Container& container) override;
  // True when the board changed (the drop counts as a swap).
  bool DropObject(const DragObject& drag);

  std::optional<DragObject> DropedObject;

 private:
  IGameModel* _gameModel = nullptr;
  ISwapHistory* _swapHistory = nullptr;
  ISignalBus* signalBus = nullptr;
};
