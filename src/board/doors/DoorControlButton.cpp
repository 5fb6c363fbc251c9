/*
 * Shows one door's state on a button and passes presses to a DoorControl. The fields and the
 * injected services must be in place before Awake, which builds the control from them. After that
 * a press does not touch the picture: icon and label change only when a DoorStateChange signal for
 * this door arrives.
 */
#include "board/doors/DoorControlButton.h"

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/SceneObject.h"
#include "signals/ISignalBus.h"
#include "simulation/model/IGameModel.h"

void DoorControlButton::ReadFields(engine::FieldReader& f) {
  f.ReadEnum("targetDoor", targetDoor, {{"UP", Door::UP}, {"DOWN", Door::DOWN}});
  f.Ref("icon", icon);
  f.Ref("label", label);
  f.Asset("openSprite", openSprite);
  f.Asset("closedSprite", closedSprite);
  f.Read("openText", openText);
  f.Read("closedText", closedText);
  f.Read("openTerm", openTerm);
  f.Read("closedTerm", closedTerm);
}

void DoorControlButton::Inject(engine::Container& container) {
  signalBus_ = &container.Resolve<ISignalBus>();
  gameModel_ = &container.Resolve<IGameModel>();
}

void DoorControlButton::Awake() {
  if (signalBus_ && gameModel_) {
    control_.emplace(targetDoor, *signalBus_, *gameModel_);
    control_->Setup();
    signalBus_->Subscribe<CoreGameSignals::DoorStateChange>(this, &DoorControlButton::OnDoorStateChange);
    subscribed_ = true;
  }
  ShowState();
  // Without the injected services there is no control, and the button hides itself.
  Object().SetActive(control_ && control_->IsVisible());
}

void DoorControlButton::OnDestroy() {
  // Awake may have run without a bus, so the flag also guards the pointer.
  if (subscribed_)
    signalBus_->TryUnsubscribe<CoreGameSignals::DoorStateChange>(this, &DoorControlButton::OnDoorStateChange);
}

void DoorControlButton::Press() {
  if (control_) control_->Press();
}

void DoorControlButton::OnDoorStateChange(const CoreGameSignals::DoorStateChange& signal) {
  if (signal.Door != targetDoor) return;
  closed_ = signal.Closed;
  ShowState();
}

void DoorControlButton::ShowState() {
  if (icon) {
    const engine::SpriteRef& sprite = closed_ ? closedSprite : openSprite;
    // With no sprite authored for this state the icon keeps its current one.
    if (sprite) icon->sprite = sprite;
  }
  if (!label) return;
  const std::string& term = closed_ ? closedTerm : openTerm;
  // A term takes precedence over the plain text and is set only when it differs from the label's
  // present one.
  if (term.empty()) {
    label->SetText(closed_ ? closedText : openText);
  } else if (term != label->Term()) {
    label->SetTerm(term);
  }
}
