// AvatarItem: one avatar of the avatar selection. ACTIVE: the active
// background, usable, the picture as it is. LOCKED: the lock, the
// background of a locked avatar and, for an avatar opened by account level,
// the level it needs ("D2": "05"). UNKNOWN: an empty placeholder. Select
// (the button) hands the avatar's id to the choice callback.
//
// Template fields: `avatarImage`, `bgLocked`, `bgActive`, `lockImage`
// (Images), `requirementText` (Text; its parent is the requirement box),
// `button`.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

class AvatarItem final : public engine::Component {
 public:
  enum class AvatarState { UNKNOWN = 0, LOCKED = 1, ACTIVE = 2 };

  engine::Image* avatarImage = nullptr;
  engine::Image* bgLocked = nullptr;
  engine::Image* bgActive = nullptr;
  engine::Image* lockImage = nullptr;
  engine::Text* requirementText = nullptr;
  engine::Button* button = nullptr;
  int index = 0;
  std::string avatarId;
  std::function<void(const std::string&)> callback;
  AvatarState avatarState = AvatarState::UNKNOWN;

  void Setup(const std::string& id, engine::SpriteRef picture, int requirement, AvatarState state,
             std::function<void(const std::string&)> onChoice);
  void Select();

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void Awake() override;
};
