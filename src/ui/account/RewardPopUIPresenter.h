// RewardPopUIPresenter: the double-reward pop-up the account-level screen
// opens for a reward that may be doubled. It shows the reward's picture,
// "x " + quantity and "LEVEL " + level. Claim asks first
// ("double_reward_confirmation"), then claims the reward once and closes;
// the double button shows the advert: watched to the end it claims the
// reward doubled and closes, failed it closes without a claim. The advert
// button is usable while the placement is ready. It comes in by scaling up
// and fading in (0.5 s) and closes its own way: no click, the panel grows
// to 3 times while it fades out (0.25 s).
//
// Template fields: `itemImage` (Image), `quantityText`, `levelText`
// (Texts), `playAdButton`, `claimButton` (Buttons), `placementId` (default
// "Test").
#pragma once

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/util/ScopedConnection.h"
#include "signals/AdsSignals.h"
#include "ui/popups/PopUpPresenter.h"

class IInventoryService;
namespace GenericSystems::Ads {
class IAdsProvider;
}

class RewardPopUIPresenter final : public PopUpPresenter {
 public:
  static constexpr const char* ClaimMessage = "double_reward_confirmation";
  static constexpr float CloseScale = 3.0f;

  RewardPopUIPresenter() : PopUpPresenter(PopUpEntry::ScaleAndFadeIn) {}

  void Setup(engine::SpriteRef sprite, const std::string& quantity, int level);
  void Claim();
  void PlayAd();

  int Level() const { return level; }
  engine::Button* PlayAdButton() const { return playAdButton; }
  engine::Text* QuantityText() const { return quantityText; }
  engine::Text* LevelText() const { return levelText; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void AddCloseMotion(engine::Sequence& sequence) override;
  bool ClickOnClose() const override { return false; }

 private:
  void OnAdsPlacementIsReady(const AdsSignals::AdsPlacementIsReady& signal);
  void OnAdsPlacementFinished(const AdsSignals::AdsPlacementFinished& signal);
  void OnAdsPlacementFailed(const AdsSignals::AdsPlacementFailed& signal);

  IInventoryService* inventory_ = nullptr;
  GenericSystems::Ads::IAdsProvider* adsProvider_ = nullptr;
  engine::Image* itemImage = nullptr;
  engine::Text* quantityText = nullptr;
  engine::Text* levelText = nullptr;
  engine::Button* playAdButton = nullptr;
  engine::Button* claimButton = nullptr;
  std::string placementId = "Test";
  int level = 0;
  bool advertShown_ = false;
  std::vector<engine::ScopedConnection> connections_;
};
