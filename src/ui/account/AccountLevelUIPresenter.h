// AccountLevelUIPresenter: the account-level screen. "Level: L", a bar
// filled to the progress toward the next level, "n/3" stars toward it, and
// three reward cards of the levels F, F + 1, F + 2 (F = currentIndex - 1
// kept within 1 .. maxRewards, currentIndex = L kept within 1 ..
// maxRewards); a card whose reward is missing from the catalogue is hidden.
// A card's claim takes a reward that cannot be doubled at once, and opens
// the double-reward pop-up ("UI/RewardPopUp", made here, not through the
// pop-up manager) for one that can.
//
// On every player-data update the screen is rebuilt; a card whose reward
// turned claimed plays its claimed effect. A horizontal swipe that starts
// inside the reward area, while no pop-up is open above this one, shows the
// next level (to the left) or the previous one (to the right); the arrow
// buttons do the same.
//
// The display-name row is the profile's name editor (UI/Social/DisplayNameEditor);
// the avatar button is the profile card's.
//
// Template fields: `levelText`, `starsText` (Texts),
// `progressFill`, `rewardArea` (objects), `cards` (LevelRewardWidgets).
#pragma once

#include <memory>
#include <vector>

#include "engine/input/TouchInput.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/util/ScopedConnection.h"
#include "signals/BackendSignals.h"
#include "ui/popups/PopUpPresenter.h"

class ICatalogService;
class IInventoryService;
class IPlayerDataService;
class IPopUpManager;
class LevelRewardWidget;

class AccountLevelUIPresenter final : public PopUpPresenter {
 public:
  static constexpr float SwipeDistance = 100.0f;
  static constexpr const char* RewardPrefix = "account_level";

  AccountLevelUIPresenter() : PopUpPresenter(PopUpEntry::SlideFromTop) {}

  void ShowNext();
  void ShowPrevious();
  // The touch facility's finished swipe; public for tests.
  void OnSwipe(const engine::Finger& finger);
  // Claims the reward of account level N as its card does.
  void ClaimLevel(int level);

  int CurrentIndex() const { return currentIndex_; }
  const std::vector<LevelRewardWidget*>& Cards() const { return cards; }
  engine::Text* LevelText() const { return levelText; }
  engine::Text* StarsText() const { return starsText; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Build(bool animate);
  void OnPlayerDataUpdateResult(const BackendSignals::PlayerDataUpdateResult& signal);
  bool StartsInRewardArea(engine::Vector2 screen) const;

  IPlayerDataService* playerData_ = nullptr;
  IInventoryService* inventory_ = nullptr;
  ICatalogService* catalog_ = nullptr;
  IPopUpManager* popUpManager_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;

  engine::Text* levelText = nullptr;
  engine::Text* starsText = nullptr;
  engine::SceneObject* progressFill = nullptr;
  engine::SceneObject* rewardArea = nullptr;
  std::vector<LevelRewardWidget*> cards;

  int currentIndex_ = 1;
  // The double-reward pop-up last opened; its root says when it is gone.
  engine::SceneObject* rewardPopUp_ = nullptr;
  std::vector<engine::RoutineHandle> pictureLoads_;
  engine::ScopedConnection playerDataConnection_;
  engine::ScopedConnection swipe_;
};
