/*
 * Celebrates a new account level and gives out its reward, plain after a confirmation or doubled
 * after an advert. Awake plays the entry, then, if services are there, reads the level once and
 * lets ShowReward set hasReward_, the flag that guards both ways to claim. Confirmation and advert
 * results arrive later, so their handlers first check that the pop-up still exists or is not
 * closing. Both ways end in Close, which BeginClosing lets through once.
 */
#include "ui/popups/LevelUpUIPresenter.h"

#include "assets/AssetCatalogue.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "services/ItemCustomData.h"
#include "signals/UISignals.h"
#include "ui/KMConverter.h"
#include "ui/RewardAmount.h"

void LevelUpUIPresenter::ReadFields(engine::FieldReader& fields) {
  PopUpPresenter::ReadFields(fields);
  fields.Ref("levelText", levelText);
  fields.Ref("amountText", amountText);
  fields.Ref("rewardIcon", rewardIcon);
  fields.Ref("advertButton", advertButton);
  fields.Ref("claimButton", claimButton);
  fields.RefList("celebration", celebration);
  fields.Ref("rays", rays);
  fields.Read("placementId", placementId);
  fields.Read("growSeconds", growSeconds);
}

void LevelUpUIPresenter::Inject(engine::Container& container) {
  PopUpPresenter::Inject(container);
  adsProvider_ = &container.Resolve<GenericSystems::Ads::IAdsProvider>();
  inventory_ = &container.Resolve<IInventoryService>();
  catalog_ = &container.Resolve<ICatalogService>();
  playerData_ = &container.Resolve<IPlayerDataService>();
  audioService_ = &container.Resolve<IAudioService>();
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
}

void LevelUpUIPresenter::Awake() {
  PopUpPresenter::Awake();
  // This is the class's own PlayEntry: the base's is private and not virtual, and does nothing for
  // PopUpEntry::Own.
  PlayEntry();
  // The services are used unchecked from here on. A copy without them stops with hasReward_ still
  // false, which also keeps Claim and ShowAdvert away from the null pointers.
  if (!Injected()) return;
  connections_.push_back(signalBus_->Connect(this, &LevelUpUIPresenter::OnAdsPlacementIsReady));
  connections_.push_back(signalBus_->Connect(this, &LevelUpUIPresenter::OnAdsPlacementFinished));
  connections_.push_back(signalBus_->Connect(this, &LevelUpUIPresenter::OnAdsPlacementFailed));
  const PlayerData* data = playerData_->PlayerData();
  level_ = data ? data->PlayerLevel() : 0;
  // Level 7 reads "07" and 12 reads "12"; without player data the level is 0 and reads "00".
  // ShowReward builds the item id without this padding, so level 7 looks up "account_level7".
  if (levelText) levelText->SetText((level_ < 10 ? "0" : "") + std::to_string(level_));
  ShowReward();
}

void LevelUpUIPresenter::OnDestroy() { iconLoad_.Stop(); }

void LevelUpUIPresenter::ShowReward() {
  const CatalogItem* reward = catalog_->GetCatalogItembyId(RewardPrefix + std::to_string(level_));
  hasReward_ = reward != nullptr;
  const std::optional<int> amount = reward ? RewardAmount(*reward) : std::nullopt;
  const ItemCustomData custom = reward ? ItemCustomData::Of(*reward) : ItemCustomData{};
  if (amountText) {
    amountText->Object().SetActive(amount.has_value());
    if (amount) amountText->SetText("x " + KMConverter::Convert(*amount));
  }
  if (rewardIcon) rewardIcon->Object().SetActive(hasReward_);
  if (claimButton) claimButton->Object().SetActive(hasReward_);
  if (advertButton) {
    advertButton->Object().SetActive(hasReward_ && custom.canDouble);
    advertButton->SetInteractable(adsProvider_->IsReady(placementId));
  }
  if (hasReward_ && rewardIcon && !custom.sprite.empty())
    iconLoad_ = routineRunner_->StartRoutine(LoadIcon(custom.sprite));
}

// The key is taken by value so that the coroutine owns it while suspended, when ShowReward's
// locals are gone.
engine::Routine LevelUpUIPresenter::LoadIcon(std::string key) {
  // The copy may be gone when the load ends: its root says so, and stopping
  // the routine on destruction keeps it from resuming at all.
  engine::SceneObject* root = &Object();
  if (!assetProvider_->IsLoaded(key)) co_await assetProvider_->LoadAsset(key);
  if (root->IsDestroyed() || !assetProvider_->IsLoaded(key)) co_return;
  if (auto sprite = std::dynamic_pointer_cast<const engine::Sprite>(assetProvider_->GetAsset(key))) {
    rewardIcon->sprite = sprite;
  }
}

void LevelUpUIPresenter::PlayEntry() {
  auto& tweens = GetEngine().Tweens();
  _canvasGroup->alpha = 0.0f;
  _popupTransform->SetLocalScale({0.0f, 0.0f, 0.0f});
  auto fade = tweens.Fade(*_canvasGroup, 1.0f, FadeSeconds);
  fade->SetEase(engine::Ease::OutQuad);
  fade->OnComplete([this] {
    if (audioService_) audioService_->PlaySfx(AssetCatalogue::Sounds::SfxLevelUp);
    for (auto* burst : celebration) {
      if (burst) burst->Play();
    }
  });
  tweens.Scale(*_popupTransform, 1.0f, growSeconds)->SetEase(engine::Ease::OutBack);
  if (rays) {
    // Loops add up: each adds another relative -360 at constant speed over 14 s, so the rays turn
    // on without a jump between rounds.
    tweens.Rotate(*rays, -360.0f, RaysTurnSeconds)
        ->SetEase(engine::Ease::Linear)
        .SetRelative()
        .SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Incremental);
  }
}

void LevelUpUIPresenter::Setup(std::function<void()> callback) { onCloseCallback = std::move(callback); }

void LevelUpUIPresenter::Claim() {
  if (IsClosing() || !hasReward_) return;
  engine::SceneObject* root = &Object();
  IInventoryService* inventory = inventory_;
  const int level = level_;
  // Inventory and level are captured as values, so a confirmed claim goes through even if this
  // copy was destroyed while the question was open. Only Close needs the presenter, hence the root
  // check before it.
  auto claimOnce = [this, root, inventory, level] {
    inventory->ClaimAccountLevelReward(level, false, nullptr);
    if (!root->IsDestroyed()) Close();
  };
  signalBus_->Fire(UISignals::ShowConfirmationPopUp(claimOnce, ClaimMessage, nullptr));
}

void LevelUpUIPresenter::ShowAdvert() {
  if (IsClosing() || !hasReward_) return;
  // Disabled before the advert starts, so a second press cannot ask for it again;
  // OnAdsPlacementIsReady enables it once more.
  if (advertButton) advertButton->SetInteractable(false);
  adsProvider_->Show(placementId);
}

void LevelUpUIPresenter::OnAdsPlacementIsReady(const AdsSignals::AdsPlacementIsReady& signal) {
  if (signal.PlacementId == placementId && advertButton && !IsClosing()) advertButton->SetInteractable(true);
}

void LevelUpUIPresenter::OnAdsPlacementFinished(const AdsSignals::AdsPlacementFinished& signal) {
  // Signals for other placements are dropped here, and an advert that finishes after closing began
  // claims nothing.
  if (signal.PlacementId != placementId || IsClosing() || !hasReward_) return;
  inventory_->ClaimAccountLevelReward(level_, true, nullptr);
  Close();
}

void LevelUpUIPresenter::OnAdsPlacementFailed(const AdsSignals::AdsPlacementFailed& signal) {
  if (signal.PlacementId != placementId || IsClosing()) return;
  Close();
}

void LevelUpUIPresenter::Close() {
  if (!BeginClosing()) return;
  if (PlayerData* data = playerData_ ? playerData_->PlayerData() : nullptr) data->HasLevelUp = false;
  // Has to run before the fade-out is made: it kills tweens by target and would take the new fade
  // with it.
  StopTweens();
  StopTakingPresses();
  engine::SceneObject* root = &Object();
  auto fade = GetEngine().Tweens().Fade(*_canvasGroup, 0.0f, FadeSeconds);
  fade->SetEase(engine::Ease::InQuad);
  auto sequence = GetEngine().Tweens().NewSequence();
  sequence->Append(fade);
  sequence->AppendCallback([this, root] {
    if (root->IsDestroyed()) return;
    if (signalBus_) signalBus_->Fire(UISignals::PopUpClosed{});
    // Moved to a local first because the member belongs to the copy that Release gives up; nothing
    // after Release may touch the presenter.
    auto callback = std::move(onCloseCallback);
    Release();
    if (callback) callback();
  });
  fadeOut_ = sequence;
}
