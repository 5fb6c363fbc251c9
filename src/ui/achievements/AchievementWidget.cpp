/*
 * Shows one achievement as a row and claims its rewards one level at a time. Setup copies the
 * catalogue item, reads the reached level and draws the stars, then ShowReward picks the level on
 * offer and keeps it in rewardLevel_, which Claim later uses. After a claim the row waits for an
 * inventory result before it plays the effect and moves to the next reward. Pictures arrive
 * through routines kept in loads_, which are stopped when the row is destroyed.
 */
#include "ui/achievements/AchievementWidget.h"

#include "assets/IAssetProvider.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "services/IAchievementsService.h"
#include "services/ItemCustomData.h"
#include "signals/ISignalBus.h"
#include "ui/KMConverter.h"
#include "ui/RewardAmount.h"
#include "ui/SpriteLoading.h"
#include "ui/airport/RewardFlyUp.h"

void AchievementWidget::ReadFields(engine::FieldReader& fields) {
  fields.Ref("header", header);
  fields.Ref("description", description);
  fields.Ref("quantity", quantity);
  fields.Ref("goal", goal);
  fields.RefList("stars", stars);
  fields.Ref("checkmark", checkmark);
  fields.Ref("rewardBox", rewardBox);
  fields.Ref("achievementIcon", achievementIcon);
  fields.Ref("icon", icon);
  fields.Ref("claimButton", claimButton);
  fields.Ref("particle", particle);
  fields.Ref("effects", effects);
}

void AchievementWidget::Inject(engine::Container& container) {
  achievements_ = &container.Resolve<IAchievementsService>();
  assets_ = &container.Resolve<IAssetProvider>();
  signalBus_ = &container.Resolve<ISignalBus>();
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
}

void AchievementWidget::Awake() {
  if (!effects) effects = &Object();
  if (claimButton) {
    auto& tweens = GetEngine().Tweens();
    auto pulse = tweens.NewSequence();
    pulse->Append(tweens.PunchScale(claimButton->Object(), {PulseScale, PulseScale, 0.0f}, PulseSeconds, 6, 0.8f));
    pulse->AppendInterval(PulsePause);
    // The pulse repeats without end, so it is kept in pulse_ for OnDestroy to kill.
    pulse->SetLoops(engine::Tween::InfiniteLoops);
    pulse_ = pulse;
  }
}

void AchievementWidget::OnDestroy() {
  // The load callbacks write through this, so none may still be running after the row is gone.
  for (auto& load : loads_) load.Stop();
  if (pulse_) pulse_->Kill();
}

void AchievementWidget::Setup(const CatalogItem& achievement) {
  // A copy, because ShowReward and Claim need the item long after the caller's reference may have
  // ended.
  catalogItem = achievement;
  if (header) header->SetTerm(achievement.DisplayName);
  if (goal) goal->SetTerm(achievement.Description);
  for (engine::Toggle* star : stars) {
    if (star) star->SetIsOn(false, false);
  }
  Level = achievements_ ? achievements_->GetAchievementLevel(achievement.ItemId) : 0;
  for (size_t i = 0; i < stars.size(); ++i) {
    // With 3 stars and level 2 the first two are on and the third off; the check mark below needs
    // level 3.
    if (stars[i]) stars[i]->SetIsOn(static_cast<int>(i) < Level, false);
  }
  if (checkmark) checkmark->SetIsOn(Level >= static_cast<int>(stars.size()), false);
  const std::string sprite = ItemCustomData::Of(achievement).sprite;
  if (achievementIcon && assets_) {
    loads_.push_back(routineRunner_->StartRoutine(SpriteLoading::Load(
        *assets_, sprite, [this](engine::SpriteRef picture) { achievementIcon->sprite = std::move(picture); })));
  }
  ShowReward();
}

void AchievementWidget::ShowReward() {
  if (!achievements_) return;
  const std::string& id = catalogItem.ItemId;
  // The value kept when the loop finds every level up to Level + 1 claimed.
  rewardLevel_ = Level + 1;
  // Finds the lowest level not yet claimed: at Level 3 with 1 and 2 claimed it stops at 3, with 1
  // to 3 claimed it goes on to look at 4.
  for (int level = 1; level <= Level + 1; ++level) {
    if (!achievements_->IsAchievementRewardClaimed(id, level)) {
      rewardLevel_ = level;
      break;
    }
  }
  const CatalogItem* reward = achievements_->GetAchievementReward(id, rewardLevel_);
  const bool claimable = !achievements_->IsAchievementRewardClaimed(id, rewardLevel_);
  if (description) {
    if (reward) {
      description->SetTerm(reward->Description);
    } else {
      // Cleared so that the text of the reward shown before does not stay on the row.
      description->SetText("");
    }
  }
  if (claimButton) claimButton->Object().SetActive(claimable);
  if (rewardBox) rewardBox->SetActive(reward != nullptr);
  if (reward) {
    if (auto amount = RewardAmount(*reward)) Quantity = *amount;
    if (icon) {
      loads_.push_back(routineRunner_->StartRoutine(
          SpriteLoading::Load(*assets_, ItemCustomData::Of(*reward).sprite,
                              [this](engine::SpriteRef picture) { icon->sprite = std::move(picture); })));
    }
  }
  if (quantity) quantity->SetText(KMConverter::Convert(Quantity));
}

void AchievementWidget::Claim() {
  if (!claimButton || !claimButton->interactable || !achievements_) return;
  // Disabled before the request goes out, so a second press cannot send the same claim while the
  // first is under way.
  claimButton->SetInteractable(false);
  engine::SceneObject* root = &Object();
  // The reward the row shows, the lowest one not claimed: the player takes
  // what the row offers, also when an earlier level's reward is still there.
  achievements_->ClaimAchievementReward(catalogItem.ItemId, rewardLevel_, [this, root] {
    // The claim can be answered after the row is gone; the root is tested before anything is
    // reached through this.
    if (root->IsDestroyed()) return;
    signalBus_->Fire(BackendSignals::InventoryUpdateRequest{});
    inventoryConnection_ = signalBus_->Connect(this, &AchievementWidget::OnInventoryUpdateResult);
    signalBus_->Fire(BackendSignals::InventoryUpdateRequest{});
  });
}

void AchievementWidget::OnInventoryUpdateResult(const BackendSignals::InventoryUpdateResult&) {
  // The row listens for a single result, since later inventory updates would otherwise replay the
  // effect.
  inventoryConnection_.Disconnect();
  // Has to come before ShowReward, which replaces Quantity and starts loading the next picture:
  // the fly-up must carry the amount and picture of the reward just claimed.
  PlayClaimed();
  ShowReward();
}

void AchievementWidget::PlayClaimed() {
  // Without an icon there is neither a place to start from nor a picture to send, so the effect is
  // left out.
  if (!icon) return;
  flyUp_ =
      RewardFlyUp::Play(*effects, icon->Object(), icon->sprite, KMConverter::Convert(Quantity), signalBus_, particle);
}
