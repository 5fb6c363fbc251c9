/*
 * Offers one level's reward either singly or doubled by an advert. Claim asks through a
 * confirmation pop-up and does the claiming in its callback; PlayAd starts the advert and leaves
 * the outcome to the advert signals. Both claiming paths test IsClosing beforehand and call Close
 * afterwards, so that a later answer finds the pop-up closing and does not claim again.
 */
#include "ui/account/RewardPopUIPresenter.h"

#include "ads/IAdsProvider.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "services/IInventoryService.h"
#include "signals/UISignals.h"

void RewardPopUIPresenter::ReadFields(engine::FieldReader& fields) {
  PopUpPresenter::ReadFields(fields);
  fields.Ref("itemImage", itemImage);
  fields.Ref("quantityText", quantityText);
  fields.Ref("levelText", levelText);
  fields.Ref("playAdButton", playAdButton);
  fields.Ref("claimButton", claimButton);
  fields.Read("placementId", placementId);
}

void RewardPopUIPresenter::Inject(engine::Container& container) {
  PopUpPresenter::Inject(container);
  inventory_ = &container.Resolve<IInventoryService>();
  adsProvider_ = &container.Resolve<GenericSystems::Ads::IAdsProvider>();
}

void RewardPopUIPresenter::Awake() {
  PopUpPresenter::Awake();
  if (!Injected()) return;
  connections_.push_back(signalBus_->Connect(this, &RewardPopUIPresenter::OnAdsPlacementIsReady));
  connections_.push_back(signalBus_->Connect(this, &RewardPopUIPresenter::OnAdsPlacementFinished));
  connections_.push_back(signalBus_->Connect(this, &RewardPopUIPresenter::OnAdsPlacementFailed));
  // The ready signal tells only of what happens after connecting, so the present state is asked
  // for once here.
  if (playAdButton) playAdButton->SetInteractable(adsProvider_->IsReady(placementId));
}

void RewardPopUIPresenter::Setup(engine::SpriteRef sprite, const std::string& quantity, int rewardLevel) {
  if (itemImage) itemImage->sprite = std::move(sprite);
  if (quantityText) quantityText->SetText("x " + quantity);
  if (levelText) levelText->SetText("LEVEL " + std::to_string(rewardLevel));
  // Both claiming paths read this level, so Setup has to run before either is used.
  level = rewardLevel;
}

void RewardPopUIPresenter::Claim() {
  if (IsClosing() || !signalBus_) return;
  engine::SceneObject* root = &Object();
  IInventoryService* inventory = inventory_;
  const int claimed = level;
  // The answer can come after this pop-up is gone, so the root is tested before IsClosing reads
  // anything through this. The level is the one that held when Claim was pressed.
  auto claimOnce = [this, root, inventory, claimed] {
    if (root->IsDestroyed() || IsClosing()) return;
    inventory->ClaimAccountLevelReward(claimed, false, nullptr);
    Close();
  };
  signalBus_->Fire(UISignals::ShowConfirmationPopUp(claimOnce, ClaimMessage, nullptr));
}

void RewardPopUIPresenter::PlayAd() {
  if (IsClosing() || advertShown_) return;
  // Set before Show, so that the handlers do not drop an advert signal sent from within Show. It
  // is not cleared again: one pop-up shows one advert.
  advertShown_ = true;
  if (playAdButton) playAdButton->SetInteractable(false);
  if (claimButton) claimButton->SetInteractable(false);
  adsProvider_->Show(placementId);
}

void RewardPopUIPresenter::OnAdsPlacementIsReady(const AdsSignals::AdsPlacementIsReady& signal) {
  // Once the advert was asked for, a new ready signal must not free the button again.
  if (signal.PlacementId == placementId && playAdButton && !IsClosing() && !advertShown_)
    playAdButton->SetInteractable(true);
}

void RewardPopUIPresenter::OnAdsPlacementFinished(const AdsSignals::AdsPlacementFinished& signal) {
  // Only the advert this pop-up asked for pays: another screen's advert of
  // the same placement does not double this reward.
  if (signal.PlacementId != placementId || IsClosing() || !advertShown_) return;
  // The second argument asks for the doubled reward; the plain claim passes false.
  inventory_->ClaimAccountLevelReward(level, true, nullptr);
  Close();
}

void RewardPopUIPresenter::OnAdsPlacementFailed(const AdsSignals::AdsPlacementFailed& signal) {
  if (signal.PlacementId != placementId || IsClosing() || !advertShown_) return;
  Close();
}

void RewardPopUIPresenter::AddCloseMotion(engine::Sequence& sequence) {
  auto& tweens = GetEngine().Tweens();
  auto fade = tweens.Fade(*_canvasGroup, 0.0f, CloseSeconds);
  fade->SetEase(engine::Ease::InExpo);
  auto grow = tweens.Scale(*_popupTransform, CloseScale, CloseSeconds);
  grow->SetEase(engine::Ease::InExpo);
  // Both are inserted at 0.0 so that the panel grows and fades at the same time, not one after the
  // other.
  sequence.Insert(0.0, fade);
  sequence.Insert(0.0, grow);
}
