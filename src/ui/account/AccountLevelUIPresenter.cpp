/*
 * Lays a window of reward levels over a row of reused cards and lets arrows or a swipe move it.
 * currentIndex_ holds the window's place; Build reads the player data and the catalogue afresh and
 * fills the cards, so navigation and data updates both end there. A card's press comes back
 * through ClaimLevel, which claims at once or opens a pop-up that does its own claiming. Inject
 * has to come before Awake, which connects the signals and builds the first view.
 */
#include "ui/account/AccountLevelUIPresenter.h"

#include <algorithm>
#include <string>

#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "services/ItemCustomData.h"
#include "ui/IPopUpManager.h"
#include "ui/KMConverter.h"
#include "ui/RewardAmount.h"
#include "ui/SpriteLoading.h"
#include "ui/account/LevelRewardWidget.h"
#include "ui/account/RewardPopUIPresenter.h"
#include "ui/airport/LevelProgress.h"

void AccountLevelUIPresenter::ReadFields(engine::FieldReader& fields) {
  PopUpPresenter::ReadFields(fields);
  fields.Ref("levelText", levelText);
  fields.Ref("starsText", starsText);
  fields.Ref("progressFill", progressFill);
  fields.Ref("rewardArea", rewardArea);
  fields.RefList("cards", cards);
}

void AccountLevelUIPresenter::Inject(engine::Container& container) {
  PopUpPresenter::Inject(container);
  playerData_ = &container.Resolve<IPlayerDataService>();
  inventory_ = &container.Resolve<IInventoryService>();
  catalog_ = &container.Resolve<ICatalogService>();
  popUpManager_ = &container.Resolve<IPopUpManager>();
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
}

void AccountLevelUIPresenter::Awake() {
  PopUpPresenter::Awake();
  // Without injection the service pointers are still null, so nothing below may run.
  if (!Injected()) return;
  playerDataConnection_ = signalBus_->Connect(this, &AccountLevelUIPresenter::OnPlayerDataUpdateResult);
  swipe_ = GetEngine().Touch().FingerSwipe().Connect([this](const engine::Finger& finger) { OnSwipe(finger); });
  const PlayerData* data = playerData_->PlayerData();
  // No data or a level of 0 starts at 1; level 12 with 10 rewards starts at 10. The inner max
  // keeps the upper bound from falling below 1, which std::clamp does not allow.
  currentIndex_ = std::clamp(data ? data->PlayerLevel() : 0, 1, std::max(1, catalog_->MaxLevelRewards()));
  Build(false);
}

void AccountLevelUIPresenter::OnDestroy() {
  // The load callbacks hold bare card pointers, so they must not run once the screen is gone.
  for (auto& load : pictureLoads_) load.Stop();
  swipe_.Disconnect();
}

void AccountLevelUIPresenter::OnPlayerDataUpdateResult(const BackendSignals::PlayerDataUpdateResult&) { Build(true); }

void AccountLevelUIPresenter::Build(bool animate) {
  const PlayerData* data = playerData_->PlayerData();
  if (!data) return;
  LevelProgress::Show(*data, levelText, starsText, progressFill, "Level: ");

  const int level = data->PlayerLevel();
  const int maxRewards = catalog_->MaxLevelRewards();
  // The current index sits on the second card where it can: 5 gives levels 4, 5, 6, while 1 gives
  // 1, 2, 3.
  const int first = std::clamp(currentIndex_ - 1, 1, std::max(1, maxRewards));
  // Cards are reused for other levels, so a load still running from the last build could put its
  // old picture on a card.
  for (auto& load : pictureLoads_) load.Stop();
  pictureLoads_.clear();
  for (size_t i = 0; i < cards.size(); ++i) {
    LevelRewardWidget* card = cards[i];
    if (!card) continue;
    const int n = first + static_cast<int>(i);
    const CatalogItem* reward = catalog_->GetCatalogItembyId(RewardPrefix + std::to_string(n));
    card->Object().SetActive(reward != nullptr);
    if (!reward) continue;
    using State = LevelRewardWidget::RewardState;
    const State state = n == level ? State::SELECTED : n > level ? State::LOCKED : State::UNLOCKED;
    const auto& claimedList = data->ClaimedLevelRewards;
    // Level 1 is entry 0: with 3 entries, level 3 reads entry 2 and level 4 counts as not claimed.
    const bool claimed = n >= 1 && static_cast<size_t>(n) <= claimedList.size() && claimedList[n - 1];
    // Must be worked out before Setup, which overwrites the card's level and claimed flag. The
    // level test keeps a card that merely moved to another level from playing the effect.
    const bool turnedClaimed = animate && claimed && card->Level() == n && !card->Claimed();
    const auto amount = RewardAmount(*reward);
    card->Setup(n, state, claimed, amount ? KMConverter::Convert(*amount) : "", [this, n] { ClaimLevel(n); });
    const std::string sprite = ItemCustomData::Of(*reward).sprite;
    // The effect waits for the picture because the fly-up sends off the icon's current sprite.
    pictureLoads_.push_back(routineRunner_->StartRoutine(
        SpriteLoading::Load(*assetProvider_, sprite, [card, turnedClaimed](engine::SpriteRef picture) {
          card->SetPicture(std::move(picture));
          if (turnedClaimed) card->PlayClaimed();
        })));
  }
}

void AccountLevelUIPresenter::ClaimLevel(int level) {
  if (IsClosing()) return;
  const CatalogItem* reward = catalog_->GetCatalogItembyId(RewardPrefix + std::to_string(level));
  if (!reward) return;
  const ItemCustomData custom = ItemCustomData::Of(*reward);
  if (!custom.canDouble) {
    inventory_->ClaimAccountLevelReward(level, false, nullptr);
    return;
  }
  // Not through the pop-up manager: this screen owns the question.
  engine::SceneObject* copy = assetProvider_->GetAssetInstance(AssetCatalogue::UI::RewardPopUp);
  copy->SetAsLastSibling();
  rewardPopUp_ = copy;
  if (auto* popUp = copy->GetComponent<RewardPopUIPresenter>()) {
    engine::SpriteRef picture;
    // The picture is taken from the card that shows this level; if none does, it stays empty.
    for (LevelRewardWidget* card : cards) {
      if (card && card->Level() == level && card->Icon()) picture = card->Icon()->sprite;
    }
    const auto amount = RewardAmount(*reward);
    popUp->Setup(picture, amount ? KMConverter::Convert(*amount) : "", level);
  }
}

void AccountLevelUIPresenter::ShowNext() {
  if (IsClosing() || currentIndex_ + 1 > catalog_->MaxLevelRewards()) return;
  ++currentIndex_;
  Build(false);
}

void AccountLevelUIPresenter::ShowPrevious() {
  if (IsClosing() || currentIndex_ - 1 <= 0) return;
  --currentIndex_;
  Build(false);
}

bool AccountLevelUIPresenter::StartsInRewardArea(engine::Vector2 screen) const {
  if (!rewardArea || !rewardArea->Rect()) return true;
  engine::Vector2 corners[4];
  rewardArea->Rect()->WorldCorners(corners);
  // Corners 0 and 2 serve as the lower and upper bounds; a point on the edge counts as inside.
  return screen.x >= corners[0].x && screen.x <= corners[2].x && screen.y >= corners[0].y && screen.y <= corners[2].y;
}

void AccountLevelUIPresenter::OnSwipe(const engine::Finger& finger) {
  // This screen counts itself; anything more is a pop-up above it. The
  // double-reward pop-up is this screen's own and not counted.
  const bool ownPopUpOpen = rewardPopUp_ && !rewardPopUp_->IsDestroyed();
  if (popUpManager_->PopUpCount() > 1 || ownPopUpOpen || !StartsInRewardArea(finger.startScreenPosition)) return;
  const float deltaX = GetEngine().Touch().ScaledDelta(finger.SwipeScreenDelta()).x;
  // A scaled delta of -150 shows the next level, 150 the previous one, and exactly 100 either way
  // does nothing.
  if (deltaX < -SwipeDistance) {
    ShowNext();
  } else if (deltaX > SwipeDistance) {
    ShowPrevious();
  }
}
