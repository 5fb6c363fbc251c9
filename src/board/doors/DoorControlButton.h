// DoorControlButton: a door button of the board (UP or DOWN). Wraps the
// model's DoorControl: it finds its exit when the button is made (the
// level's map is active by then), hides itself on a level whose only exit
// is on the other side, toggles the door on Press (a close costs a swap)
// and shows whether its door is open or closed. Its button calls Press by
// a template binding ("onClick": "DoorControlButton.Press").
#pragma once

#include <optional>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "signals/CoreGameSignals.h"
#include "simulation/model/DoorControl.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class IGameModel;
class ISignalBus;

class DoorControlButton final : public engine::Component {
 public:
  using Door = DoorControl::Door;

  // Authored.
  Door targetDoor = Door::UP;
  engine::Image* icon = nullptr;  // shows openSprite or closedSprite
  engine::Text* label = nullptr;  // optional caption, openText or closedText
  engine::SpriteRef openSprite;
  engine::SpriteRef closedSprite;
  std::string openText = "Open";
  std::string closedText = "Closed";
  // Term keys of the captions; when set they are shown instead of the texts.
  std::string openTerm;
  std::string closedTerm;

  // The model side; empty before the button is set up.
  const DoorControl* Control() const { return control_ ? &*control_ : nullptr; }
  bool IsClosed() const { return closed_; }
  void Press();

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnDoorStateChange(const CoreGameSignals::DoorStateChange& signal);
  void ShowState();

  ISignalBus* signalBus_ = nullptr;
  IGameModel* gameModel_ = nullptr;
  std::optional<DoorControl> control_;
  bool closed_ = false;
  bool subscribed_ = false;
};
