/*
 * Fills a level pop-up from the reward service and starts the chosen level. ReadFields and Inject
 * gather what Setup needs, so both have to run before it; Setup skips a text or the rewards when
 * something they need is missing. StartLevel hands the level to the launcher and leaves the
 * closing to the launcher's callback.
 */
#include "ui/map/LevelSelectPopUIPresenter.h"

#include <string>

#include "assets/IAssetProvider.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/SceneObject.h"
#include "services/IPuzzleRewardService.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "ui/KMConverter.h"
#include "ui/widgets/PuzzleRewardWidget.h"

void LevelSelectPopUIPresenter::ReadFields(engine::FieldReader& f) {
  PopUpPresenter::ReadFields(f);
  f.Ref("baseRewards", baseRewards);
  f.Ref("header", header);
  f.Asset("rewardPrefab", rewardPrefab);
  f.Ref("rewardsBox", rewardsBox);
}

void LevelSelectPopUIPresenter::Inject(engine::Container& container) {
  PopUpPresenter::Inject(container);
  // Kept because AddRewards instantiates the reward widgets later and injects them from the same
  // container.
  container_ = &container;
  if (container.IsBound<IPuzzleRewardService>()) puzzleRewardService_ = &container.Resolve<IPuzzleRewardService>();
  if (container.IsBound<engine::IRoutineRunner>()) routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
  levelLauncher_ = LevelLauncher::From(container);
}

void LevelSelectPopUIPresenter::Setup(int levelIndex) {
  level = levelIndex;
  if (baseRewards && puzzleRewardService_) {
    baseRewards->SetText(KMConverter::Convert(puzzleRewardService_->CalculateAirCoinReward(level, 1)));
  }
  // Levels count from 0 in code and from 1 on screen: level 7 is shown as 8.
  if (header) header->SetTerm(HeaderTerm, {std::to_string(level + 1)});
  if (rewardsBox) AddRewards();
}

// Never animated here: the checkmarks belong to the evaluation's first pass.
void LevelSelectPopUIPresenter::AddRewards() {
  // A repeated Setup would otherwise pile a second set of three widgets onto the first.
  for (PuzzleRewardWidget* widget : rewardWidgets_) widget->Object().Destroy();
  rewardWidgets_.clear();
  if (!rewardPrefab || !puzzleRewardService_ || !routineRunner_ || !assetProvider_) return;
  for (int stars = 1; stars <= 3; ++stars) {
    engine::SceneObject& copy = rewardPrefab->Instantiate(GetScene(), rewardsBox, container_);
    auto* widget = copy.GetComponent<PuzzleRewardWidget>();
    if (!widget) continue;
    rewardWidgets_.push_back(widget);
    const bool collected = puzzleRewardService_->IsUniqueRewardClaimed(level, stars);
    // Only the third star can carry an item; without one it falls back to air coins like stars 1
    // and 2.
    const CatalogItem* item = stars == 3 ? puzzleRewardService_->GetUniqueLevelReward(level, 3) : nullptr;
    if (item) {
      widget->SetupItem(collected, stars, *item, false, *routineRunner_, *assetProvider_);
    } else {
      widget->SetupAirCoins(collected, stars, puzzleRewardService_->CalculateAirCoinReward(level, stars), false,
                            *routineRunner_, *assetProvider_);
    }
  }
}

void LevelSelectPopUIPresenter::StartLevel() {
  // A press is ignored while the pop-up closes or once a start has been accepted, so a double tap
  // cannot launch the level twice.
  if (IsClosing() || starting_ || !signalBus_) return;
  signalBus_->Fire(UISignals::AudioSfxSignal(UISignals::AudioSfxSignal::SFX::BUTTON_CLICK));
  if (!levelLauncher_) return;
  // The energy pop-up may call back after this pop-up was closed by other means.
  engine::SceneObject* self = &Object();
  // When Start returns false the button stays usable for another try.
  starting_ = levelLauncher_->Start(level, [self] {
    if (self->IsDestroyed()) return;
    if (auto* popUp = self->GetComponent<LevelSelectPopUIPresenter>()) popUp->Close();
  });
}

void LevelSelectPopUIPresenter::AddCloseMotion(engine::Sequence& sequence) {
  auto slide = GetEngine().Tweens().MoveAnchored(*_popupTransform, {0.0f, -SlideDistance}, CloseSeconds);
  slide->SetEase(engine::Ease::InExpo);
  // Inserted at time 0, the slide runs alongside whatever the sequence already holds.
  sequence.Insert(0.0, slide);
}
