// DropContainer: the part of a seat or aisle cell view that accepts a
// dropped passenger. A free cell takes the passenger (one swap); an
// occupied one exchanges its ordinary passenger with the dragged one (one
// swap); anything involving a key character puts the passenger back.
#pragma once

#include <optional>

#include "board/input/DragObject.h"
#include "engine/scene/Component.h"

class IGameModel;
class ISignalBus;
class ISwapHistory;

class DropContainer final : public engine::Component {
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
