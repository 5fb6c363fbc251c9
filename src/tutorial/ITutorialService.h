// ITutorialService: the player's way through the ten tutorial levels. The
// hub offers the tutorial (TriggerTutorial); the swap and simulation states
// ask TutorialInProgress to charge no energy, show the step overlay and end
// a run through LateTutorialFinish instead of the evaluation; the overlay
// reads and advances CurrentStep.
#pragma once

#include <functional>
#include <string>

#include "engine/routines/Routine.h"

class ITutorialService {
 public:
  static constexpr int MAX_TUTORIALS = 10;

  virtual ~ITutorialService() = default;

  // Offers the tutorial when the player's progress is 0 to 9; otherwise
  // only clears the in-progress flag.
  virtual void TriggerTutorial() = 0;
  virtual bool TutorialInProgress() const = 0;
  // After a tutorial level: failed plays it again, otherwise the progress
  // moves on; ignored while a level loads.
  virtual void NextTutorial(bool failed) = 0;
  // Progress -1, uploaded: never offered again.
  virtual void CancelTutorial() = 0;
  virtual int CurrentStep() const = 0;
  virtual void SetCurrentStep(int step) = 0;

  // The end of a tutorial run (started by the simulation state instead of
  // the evaluation): the run is graded at the end of the frame; a failed one
  // asks to retry or skip, any other goes on to the next level.
  // releaseBoard is called right before the next level's map replaces the
  // one the board still shows, so no view outlives its passengers.
  virtual engine::Routine LateTutorialFinish(std::function<void()> releaseBoard) = 0;
  // A tutorial level or its steps cannot be used: the reason is logged and
  // shown, the tutorial stops with the progress unchanged and the player is
  // brought to the hub.
  virtual void AbandonTutorial(const std::string& reason) = 0;
};
