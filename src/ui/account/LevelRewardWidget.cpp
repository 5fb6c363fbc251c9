/*
 * Shows one level's reward and passes a press on to whoever filled the card. Setup can be called
 * again to give the same card another level, so it sets the face, texts, button and marks anew;
 * the picture comes separately through SetPicture. PlayClaimed sends off the picture the icon
 * holds at that moment, so it belongs after SetPicture.
 */
#include "ui/account/LevelRewardWidget.h"

#include <string>

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "signals/ISignalBus.h"
#include "ui/airport/RewardFlyUp.h"

void LevelRewardWidget::ReadFields(engine::FieldReader& fields) {
  fields.Ref("cardImage", cardImage);
  fields.Asset("lockedFace", lockedFace);
  fields.Asset("selectedFace", selectedFace);
  fields.Asset("unlockedFace", unlockedFace);
  fields.Ref("icon", icon);
  fields.Ref("amountText", amountText);
  fields.Ref("levelText", levelText);
  fields.Ref("claimButton", claimButton);
  fields.RefList("checkmarks", checkmarks);
  fields.Ref("lockIcon", lockIcon);
  fields.Ref("burst", burst);
  fields.Ref("effects", effects);
}

void LevelRewardWidget::Inject(engine::Container& container) { signalBus_ = &container.Resolve<ISignalBus>(); }

void LevelRewardWidget::Awake() {
  // PlayClaimed uses effects without a null test, so a template that names none gets this object.
  if (!effects) effects = &Object();
}

void LevelRewardWidget::Setup(int level, RewardState state, bool claimed, const std::string& amount,
                              std::function<void()> onClaim) {
  level_ = level;
  state_ = state;
  claimed_ = claimed;
  onClaim_ = std::move(onClaim);
  if (cardImage) {
    cardImage->sprite = state == RewardState::LOCKED     ? lockedFace
                        : state == RewardState::SELECTED ? selectedFace
                                                         : unlockedFace;
  }
  if (amountText) {
    // With an empty amount the text would read just " x", so it is hidden.
    amountText->Object().SetActive(!amount.empty());
    amountText->SetText(amount + " x");
  }
  if (levelText) levelText->SetText("Lvl." + std::to_string(level));
  // At player level 5 an unclaimed level 4 or 5 can be claimed, level 6 cannot.
  const bool claimable = !claimed && state != RewardState::LOCKED;
  if (claimButton) {
    claimButton->Object().SetActive(claimable);
    claimButton->SetInteractable(claimable);
  }
  for (engine::SceneObject* mark : checkmarks) {
    if (!mark) continue;
    mark->SetActive(claimed);
    // PlayClaimed starts the marks at scale 2, so a reused card puts them back to 1.
    mark->SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  if (lockIcon) lockIcon->SetActive(state == RewardState::LOCKED);
}

void LevelRewardWidget::SetPicture(engine::SpriteRef picture) {
  if (icon) icon->sprite = std::move(picture);
}

void LevelRewardWidget::Claim() {
  // One claim per card until the screen is rebuilt: a second press in the
  // same frame finds the button unusable.
  if (!claimButton || !claimButton->interactable) return;
  // Disabled before the callback runs, so a press that arrives during it is already turned away by
  // the test above.
  claimButton->SetInteractable(false);
  if (onClaim_) onClaim_();
}

void LevelRewardWidget::PlayClaimed() {
  auto& tweens = GetEngine().Tweens();
  for (engine::SceneObject* mark : checkmarks) {
    if (!mark) continue;
    mark->SetActive(true);
    mark->SetLocalScale({CheckmarkStartScale, CheckmarkStartScale, 1.0f});
    tweens.Scale(*mark, 1.0f, CheckmarkSeconds)->SetEase(engine::Ease::OutBounce);
  }
  if (icon) flyUp_ = RewardFlyUp::Play(*effects, icon->Object(), icon->sprite, "", signalBus_, burst);
}
