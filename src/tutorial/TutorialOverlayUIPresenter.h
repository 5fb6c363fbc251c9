// TutorialOverlayUIPresenter: the step overlay of a tutorial level, made by
// the swap state at the end of the level-start banner and by the simulation
// state on its Enter, in front of the board and the phase screen. It runs
// the level's TutorialSteps from the service's CurrentStep on: each step
// shows its message (or none), runs its actions -- blocking touches around a
// hole, darkening the screen, spotlights that follow named objects, pausing
// or resuming the clock -- and waits for its condition: a tap on Next, the
// start of the simulation, a move of the player's (a move onto any cell but
// the accepted ones is taken back) or of a walking passenger, or the end of
// the level. The message box stands at the step's place, or at another of
// the three where it would hide a spotlight. The simulation-phase copy goes
// on with the step after the last
// one the swap phase showed; it starts with the whole playfield blocked.
//
// Template fields: `tutorials` (the ten TutorialSteps assets, by tutorial
// index), `playfield` (the area covered; all sizes come from it),
// `background` (the darkening), `spotlight`, `spotlight2`, `spotlight3`
// (children of the playfield anchored at its centre), `blockerLeft`,
// `blockerRight`, `blockerTop`, `blockerBottom` (each stretched along its
// edge), `messageBox` (anchored at the playfield's bottom centre),
// `messageText`, `nextButton` (shown for a tap step without a message);
// optional `messageButton` and `messageButtonLabel`, the control inside the
// message box that ends a tap step ("tutorial_next") or starts the
// simulation ("tutorial_start"), shown only for those two conditions;
// optional `abortControl`, hidden with the rest once the run is decided.
// Controls bind `TutorialOverlayUIPresenter.Next` and `.AbortTutorial`.
#pragma once

#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/util/ScopedConnection.h"
#include "signals/CoreGameSignals.h"
#include "tutorial/TutorialStep.h"

namespace engine {
class Text;
}
class IGameModel;
class ISignalBus;
class ISwapHistory;
class ITimeProvider;
class ITutorialService;

class TutorialOverlayUIPresenter final : public engine::Component {
 public:
  static constexpr float SpotlightScaleSeconds = 0.5f;
  // Canvas units a spotlight reaches beyond the object it frames.
  static constexpr float SpotlightMargin = 18.0f;

  // Authored.
  std::vector<std::shared_ptr<const engine::TextAsset>> tutorials;
  engine::SceneObject* playfield = nullptr;
  engine::SceneObject* background = nullptr;
  engine::SceneObject* spotlight = nullptr;
  engine::SceneObject* spotlight2 = nullptr;
  engine::SceneObject* spotlight3 = nullptr;
  engine::SceneObject* blockerLeft = nullptr;
  engine::SceneObject* blockerRight = nullptr;
  engine::SceneObject* blockerTop = nullptr;
  engine::SceneObject* blockerBottom = nullptr;
  engine::SceneObject* messageBox = nullptr;
  engine::Text* messageText = nullptr;
  engine::SceneObject* nextButton = nullptr;
  engine::SceneObject* messageButton = nullptr;
  engine::Text* messageButtonLabel = nullptr;
  engine::SceneObject* abortControl = nullptr;

  // Bound to the controls.
  void Next();
  void AbortTutorial();

  // Runs these steps from the service's CurrentStep on, the playfield
  // blocked first: what the overlay does with the level's steps when it is
  // made (a tool may hand it others).
  void Begin(TutorialSteps steps);

  // What the overlay shows and waits for, for tests and tools.
  const TutorialSteps& CurrentTutorial() const { return currentTutorial; }
  bool WaitForSimulation() const { return waitForSimulation; }
  engine::SceneObject* FocusTarget(int spotlightNumber) const;
  // The step being shown (CurrentStep - 1), or none before the first.
  const TutorialStep* ShownStep() const;

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Watch {
    TutorialStep step;
    bool player = false;
  };

  bool ReadTutorial();
  void NextStep();
  void RunAction(TutorialStepAction action, const TutorialStep& step);
  void ArmCondition(const TutorialStep& step);
  void PlaceMessageBox(TutorialStep::TextBoxPosition position);
  void KeepMessageBoxClear();
  void BlockScreen();
  void UnblockScreen();
  void SetBlockers(float left, float right, float top, float bottom);
  void Focus(int spotlightNumber, const std::string& targetName);
  void HideSpotlights();
  void ClearAway();
  void WatchMoves(const TutorialStep& step, bool player);
  void OnEntityPositionChanged(const CoreGameSignals::EntityPositionChanged& signal);
  engine::Routine TakeBack();
  void FollowTarget(engine::SceneObject& light, engine::SceneObject& target);
  void FrameHoleOfSpotlight1();
  engine::Vector2 PlayfieldSize() const;

  ISignalBus* signalBus_ = nullptr;
  ITutorialService* tutorialService_ = nullptr;
  IGameModel* gameModel_ = nullptr;
  ISwapHistory* swapHistory_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  ITimeProvider* timeProvider_ = nullptr;
  std::optional<std::type_index> hubState_;

  TutorialSteps currentTutorial;
  engine::SceneObject* focusTarget = nullptr;
  engine::SceneObject* focusTarget2 = nullptr;
  engine::SceneObject* focusTarget3 = nullptr;
  bool waitForSimulation = false;
  TutorialStep::TextBoxPosition boxPosition_ = TutorialStep::TextBoxPosition::SOUTH;
  bool ready_ = false;
  // The condition of the step being shown, once armed.
  std::optional<TutorialStepCondition> armed_;
  std::optional<Watch> watch_;
  // A move that passed a step ends the judging until the next frame: the
  // partner of an exchange lands in the same frame and belongs to it.
  bool movesSettled_ = false;
  std::vector<engine::Vector2> spotlightMinimumSizes_;
  engine::ScopedConnection blockOnStart_;
  engine::ScopedConnection runOver_;
  engine::ScopedConnection simulationStarted_;
  engine::ScopedConnection positionChanged_;
  engine::RoutineHandle takeBack_;
};
