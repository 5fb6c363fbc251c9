// LevelUpUIPresenter: the celebration of a new account level, offering the
// level's reward (catalogue item "account_level" + L).
//
// Opening: the pop-up's opacity and its panel's scale start at 0; the
// opacity rises to 1 in 0.5 s, then the level-up sound plays and the
// celebration's particles burst; the panel grows to full size as the asset
// says (`growSeconds`, with an overshoot). The label shows L with at least
// two digits. Without a reward for L the amount, the icon and both buttons
// are hidden; otherwise the advert button is there only when the reward may
// be doubled, usable while the placement is ready.
//
// Claim asks first ("double_reward_confirmation_level_up"), then claims the
// reward once and closes. A finished advert claims it doubled and closes; a
// failed one closes without a claim. Closing differs from the common close:
// HasLevelUp is cleared, the pop-up fades out in 0.5 s, then PopUpClosed is
// fired, the copy released and the on-close callback run.
//
// Template fields: `levelText`, `amountText` (Texts), `rewardIcon` (Image),
// `advertButton`, `claimButton` (Buttons), `celebration` (ParticleSystems),
// `rays` (an object turning behind the badge), `placementId` (default
// "Test"), `growSeconds` (default 0.6).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/IAdsProvider.h"
#include "audio/IAudioService.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/ui/Button.h"
#include "engine/util/ScopedConnection.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/AdsSignals.h"
#include "ui/popups/PopUpPresenter.h"

class LevelUpUIPresenter final : public PopUpPresenter {
 public:
  static constexpr double FadeSeconds = 0.5;
  static constexpr const char* RewardPrefix = "account_level";
  static constexpr const char* ClaimMessage = "double_reward_confirmation_level_up";
  static constexpr double RaysTurnSeconds = 14.0;

  LevelUpUIPresenter() : PopUpPresenter(PopUpEntry::Own) {}

  void Setup(std::function<void()> onCloseCallback);
  void Claim();
  void ShowAdvert();
  void Close() override;

  // The account level shown.
  int Level() const { return level_; }
  bool HasReward() const { return hasReward_; }
  engine::Text* LevelText() const { return levelText; }
  engine::Text* AmountText() const { return amountText; }
  engine::Button* AdvertButton() const { return advertButton; }
  engine::Button* ClaimButton() const { return claimButton; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayEntry();
  void ShowReward();
  engine::Routine LoadIcon(std::string key);
  void OnAdsPlacementIsReady(const AdsSignals::AdsPlacementIsReady& signal);
  void OnAdsPlacementFinished(const AdsSignals::AdsPlacementFinished& signal);
  void OnAdsPlacementFailed(const AdsSignals::AdsPlacementFailed& signal);

  GenericSystems::Ads::IAdsProvider* adsProvider_ = nullptr;
  IInventoryService* inventory_ = nullptr;
  ICatalogService* catalog_ = nullptr;
  IPlayerDataService* playerData_ = nullptr;
  IAudioService* audioService_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* amountText = nullptr;
  engine::Image* rewardIcon = nullptr;
  engine::Button* advertButton = nullptr;
  engine::Button* claimButton = nullptr;
  std::vector<engine::ParticleSystem*> celebration;
  engine::SceneObject* rays = nullptr;
  std::string placementId = "Test";
  float growSeconds = 0.6f;
  std::function<void()> onCloseCallback;
  int level_ = 0;
  bool hasReward_ = false;
  engine::RoutineHandle iconLoad_;
  std::vector<engine::ScopedConnection> connections_;
  engine::SequenceRef fadeOut_;
};
