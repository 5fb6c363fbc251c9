// EvaluationUIPresenter: the evaluation screen ("UI/EvaluationModeUI.prefab").
// On CoreGameSignals.ShowEvaluation it shows the grade: the stars one after
// another, half a second apart, the fanfare, the texts, and for a passed run
// the three star rewards (PuzzleRewardWidget copies of rewardPrefab under
// rewardsBox); a failed run gets the muted background and the shop
// suggestions instead. Its buttons replay the level (with the energy check),
// open the shop or go back to the map.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/LayoutTemplate.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "signals/CoreGameSignals.h"
#include "ui/LevelLauncher.h"

namespace engine {
class ILocalization;
class IRoutineRunner;
class Text;
}  // namespace engine
class IAssetProvider;
class IAudioService;
class IGameModel;
class IPuzzleRewardService;
class ISignalBus;
class IEvaluationResults;
class PuzzleRewardWidget;

class EvaluationUIPresenter final : public engine::Component {
 public:
  static constexpr double StarInterval = 0.5;
  static constexpr double StarPopSeconds = 0.45;
  static constexpr const char* LostSound = "Sounds/Music/Fanfare_Lost.wav";
  static constexpr const char* VictorySound = "Sounds/Music/Fanfare_Vinctory.wav";

  // Authored.
  std::vector<engine::SceneObject*> stars;  // the three star effects
  engine::SceneObject* starsGroup = nullptr;
  engine::SceneObject* victoryStarBG = nullptr;
  engine::SceneObject* rewards = nullptr;
  engine::SceneObject* shopSuggestions = nullptr;
  engine::Text* infoText = nullptr;
  engine::Text* rewardValue = nullptr;
  engine::SceneObject* rewardsBox = nullptr;
  engine::SceneObject* successBackground = nullptr;
  engine::SceneObject* failureBackground = nullptr;
  std::shared_ptr<const engine::LayoutTemplate> rewardPrefab;

  void ReplayLevel();
  void OpenShop();
  void ExitLevel();

  // The reward widgets made for the last result, by star count - 1.
  const std::vector<PuzzleRewardWidget*>& RewardWidgets() const { return rewardWidgets_; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnShowEvaluation(const CoreGameSignals::ShowEvaluation& signal);
  void PlayStars(int count);
  void ShowFailure(const IEvaluationResults& results);
  void ShowSuccess(const IEvaluationResults& results);
  void AddRewards(bool animate);
  PuzzleRewardWidget* AddReward();
  std::string Translate(const std::string& term, const std::vector<std::string>& args = {}) const;

  ISignalBus* signalBus = nullptr;
  IAudioService* audioSystem = nullptr;
  IAssetProvider* assetProvider = nullptr;
  IPuzzleRewardService* puzzleRewardService = nullptr;
  IGameModel* gameModel = nullptr;
  engine::IRoutineRunner* routineRunner = nullptr;
  const engine::ILocalization* localization_ = nullptr;
  engine::Container* container_ = nullptr;
  std::optional<LevelLauncher> levelLauncher_;
  std::vector<PuzzleRewardWidget*> rewardWidgets_;
  engine::SequenceRef starSequence_;
  bool subscribed_ = false;
};
