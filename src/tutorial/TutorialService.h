// TutorialService: knows the player's TutorialProgress (player data,
// uploaded after every change), offers the tutorial in the hub, loads the
// tutorial level "Tutorial_" + (progress + 1) as level number `progress`
// and moves on after each one (see ITutorialService).
//
// State: inProgress, a tutorial level is being played; locked, a level is
// loading (from the load's start until a frame after the state change was
// asked for); CurrentStep, the next step of the level's overlay to show,
// 0 at every level load.
#pragma once

#include <string>

#include "signals/values/GameStateTypes.h"
#include "tutorial/ITutorialService.h"

namespace engine {
class IRoutineRunner;
}
class IAssetProvider;
class IGameModel;
class IGameStateMachine;
class IPlayerDataService;
class ISignalBus;

class TutorialService final : public ITutorialService {
 public:
  static constexpr const char* PromptMessage = "tutorial_popup";
  static constexpr const char* FailureMessage = "tutorial_failure_popup";
  static constexpr const char* ErrorMessage = "tutorial_error_popup";

  // "Tutorial_1" .. "Tutorial_10" for the indices 0 .. 9.
  static std::string LevelKey(int index);

  TutorialService(ISignalBus& signalBus, IAssetProvider& assetProvider, engine::IRoutineRunner& routineRunner,
                  IPlayerDataService& playerDataService, IGameModel& gameModel, IGameStateMachine& gameStateMachine,
                  GameStateTypes gameStates);

  void TriggerTutorial() override;
  bool TutorialInProgress() const override { return inProgress; }
  void NextTutorial(bool failed) override;
  void CancelTutorial() override;
  int CurrentStep() const override { return currentStep_; }
  void SetCurrentStep(int step) override { currentStep_ = step; }
  engine::Routine LateTutorialFinish(std::function<void()> releaseBoard) override;
  void AbandonTutorial(const std::string& reason) override;

  bool Locked() const { return locked; }

 private:
  void LoadTutorial();
  engine::Routine LoadTutorialLevel();
  // The stored progress; -1 (declined) without player data.
  int Progress() const;
  void SetProgress(int progress);
  void ShowError();

  ISignalBus& signalBus_;
  IAssetProvider& assetProvider_;
  engine::IRoutineRunner& routineRunner_;
  IPlayerDataService& playerDataService_;
  IGameModel& gameModel_;
  IGameStateMachine& gameStateMachine_;
  GameStateTypes gameStates_;
  bool inProgress = false;
  bool locked = false;
  bool pendingError_ = false;  // shown by the next TriggerTutorial, over the hub
  int currentStep_ = 0;
  std::function<void()> releaseBoard_;
};
