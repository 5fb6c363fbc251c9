// LevelSelectPopUIPresenter: both level pop-ups of the map -- the level
// pop-up ("UI/SelectLevelPopUp.prefab": the level's number, the air coins a
// pass earns, the three star rewards and the start button) and the
// locked-level pop-up ("UI/LockedLevelPopUp.prefab"), which may lack the
// optional parts (`baseRewards`, `header`, `rewardsBox`); each is filled only
// when present.
//
// The map's level widget makes them, so the pop-up manager neither plays an
// opening sound nor counts them; they still report PopUpClosed, which the
// manager's floor absorbs. They slide up from y = -1920 and close sliding
// back down to -1920 in 0.25 s (exponential ease-in).
//
// StartLevel: the click, then the level starts through LevelLauncher (with
// no energy the energy pop-up opens first and its callback starts it); the
// pop-up closes itself once the level's text is loaded, before the state
// moves.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/LayoutTemplate.h"
#include "ui/LevelLauncher.h"
#include "ui/popups/PopUpPresenter.h"

namespace engine {
class IRoutineRunner;
class Text;
}  // namespace engine
class IPuzzleRewardService;
class PuzzleRewardWidget;

class LevelSelectPopUIPresenter final : public PopUpPresenter {
 public:
  static constexpr const char* HeaderTerm = "select_level_popup_header";

  LevelSelectPopUIPresenter() : PopUpPresenter(PopUpEntry::SlideFromBottom) {}

  int level = 0;
  // Authored; all optional.
  engine::Text* baseRewards = nullptr;
  engine::Text* header = nullptr;
  std::shared_ptr<const engine::LayoutTemplate> rewardPrefab;
  engine::SceneObject* rewardsBox = nullptr;

  // Level pop-up setup.
  void Setup(int level);
  void StartLevel();

  // The star rewards, for 1, 2 and 3 stars.
  const std::vector<PuzzleRewardWidget*>& RewardWidgets() const { return rewardWidgets_; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void AddCloseMotion(engine::Sequence& sequence) override;

 private:
  void AddRewards();

  IPuzzleRewardService* puzzleRewardService_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  engine::Container* container_ = nullptr;
  std::optional<LevelLauncher> levelLauncher_;
  std::vector<PuzzleRewardWidget*> rewardWidgets_;
  bool starting_ = false;
};
