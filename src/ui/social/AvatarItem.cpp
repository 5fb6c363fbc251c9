/*
 * Shows one avatar in one of three states and reports a tap on it. Awake hides the picture, the
 * lock and the requirement and disables the button; Setup then stores the id, state and callback
 * and turns on what the state calls for. Select checks the state itself, so a locked item stays
 * silent even if called directly.
 */
#include "ui/social/AvatarItem.h"

#include <cstdio>

#include "engine/assets/FieldReader.h"
#include "engine/scene/SceneObject.h"

void AvatarItem::ReadFields(engine::FieldReader& f) {
  f.Ref("avatarImage", avatarImage);
  f.Ref("bgLocked", bgLocked);
  f.Ref("bgActive", bgActive);
  f.Ref("lockImage", lockImage);
  f.Ref("requirementText", requirementText);
  f.Ref("button", button);
}

namespace {

void Show(engine::Image* image, bool shown) {
  if (image) image->Object().SetActive(shown);
}

engine::SceneObject* RequirementBox(engine::Text* text) {
  if (!text) return nullptr;
  // A text without a parent serves as its own box.
  return text->Object().Parent() ? text->Object().Parent() : &text->Object();
}

}  // namespace

// A new item is a placeholder until it is set up.
void AvatarItem::Awake() {
  Show(avatarImage, false);
  Show(bgActive, false);
  Show(lockImage, false);
  if (auto* box = RequirementBox(requirementText)) box->SetActive(false);
  if (button) button->SetInteractable(false);
}

void AvatarItem::Setup(const std::string& id, engine::SpriteRef picture, int requirement, AvatarState state,
                       std::function<void(const std::string&)> onChoice) {
  avatarId = id;
  avatarState = state;
  callback = std::move(onChoice);
  char digits[16];
  // At least two digits: 5 becomes "05", 12 stays "12".
  std::snprintf(digits, sizeof digits, "%02d", requirement);
  if (requirementText) requirementText->SetText(digits);
  // An unknown avatar keeps the look it has, which for a new item is Awake's placeholder.
  if (state == AvatarState::UNKNOWN) return;
  const bool active = state == AvatarState::ACTIVE;
  Show(bgActive, active);
  Show(bgLocked, !active);
  Show(lockImage, !active);
  // A locked avatar with requirement 0 is not opened by level, so it has no number to show.
  if (auto* box = RequirementBox(requirementText)) box->SetActive(!active && requirement > 0);
  if (button) button->SetInteractable(active);
  if (avatarImage) {
    avatarImage->sprite = std::move(picture);
    // A locked avatar shows greyed behind its lock.
    avatarImage->color = active ? engine::Color::White() : engine::Color{0.55f, 0.58f, 0.66f, 0.85f};
    Show(avatarImage, true);
  }
}

void AvatarItem::Select() {
  if (avatarState == AvatarState::ACTIVE && callback) callback(avatarId);
}
