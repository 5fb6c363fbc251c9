// PopUpManager: opens pop-ups on their show signals and counts the open
// ones. The count rises by one per served request, falls by one per
// UISignals.PopUpClosed (never below zero: pop-ups made by screens report
// their closing too) and is forced to zero by every game state change.
//
// Opening follows one sequence: make a copy of the pop-up's template, play
// the opening sound, hand it the request's data, bring it to the front,
// count it. The pop-ups whose presenters take data are served once their
// screens exist; those without data are served here.
#pragma once

#include <string>

#include "assets/IAssetProvider.h"
#include "engine/scene/SceneForward.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "ui/IPopUpManager.h"

class PopUpManager final : public IPopUpManager {
 public:
  PopUpManager(ISignalBus& signalBus, IAssetProvider& assetProvider, IGameStateMachine& gameStateMachine);
  ~PopUpManager() override;

  bool PopUpOpen() const override { return PopUpCount_ > 0; }
  int PopUpCount() const override { return PopUpCount_; }

 private:
  // The common sequence for a pop-up whose presenter needs no data.
  engine::SceneObject& Open(const std::string& key);

  void OnPopUpClosed();
  void OnGotoState();
  void OnShowRewardsPopUp();
  void OnShowAccountLevelPopUp();
  void OnShowAvatarSelectionPopUp();
  void OnShowHintPopUp();
  void OnShowAppEvaluationPopUp();
  void OnShowRedeemVoucherPopUp();
  void OnShowAddFriendPopUp();

  ISignalBus& _signalBus;
  IAssetProvider& _assetProvider;
  IGameStateMachine& _gameStateMachine;
  int PopUpCount_ = 0;
};
