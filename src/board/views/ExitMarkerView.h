// ExitMarkerView: the marker of one door, green and open or red and closed,
// following DoorStateChange for its door. The board places it at its
// door's exit cell; an optional overlay covers the exit while it is closed.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "signals/CoreGameSignals.h"
#include "signals/values/DoorType.h"

namespace engine {
class SpriteRenderer;
}
class ISignalBus;

class ExitMarkerView final : public engine::Component {
 public:
  // Authored.
  engine::SpriteRef openSprite;
  engine::SpriteRef closedSprite;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::SceneObject* closedOverlay = nullptr;  // optional
  DoorControlDoor targetDoor = DoorControlDoor::UP;

  bool ShowsClosed() const { return closed_; }
  // Shows the door's current state (the board calls it when it places the marker).
  void ShowState(bool closed) { Show(closed); }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void OnDestroy() override;

 private:
  void OnDoorStateChange(const CoreGameSignals::DoorStateChange& signal);
  void Show(bool closed);

  ISignalBus* signalBus = nullptr;
  bool closed_ = false;
};
