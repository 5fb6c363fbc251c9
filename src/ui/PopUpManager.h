// PopUpManager: opens pop-ups on their show signals and counts the open
// ones. The count rises by one per served request, falls by one per
// UISignals.PopUpClosed (never below zero: pop-ups made by screens report
// their closing too) and is forced to zero by every game state change.
//
// Opening follows one sequence: make a copy of the pop-up's template, play
// the opening sound, hand its presenter the request's data, bring it to the
// front, count it. Three kinds differ: the confirmation-style dialogs come to
// the front before their setup, the level-up screen is set up before the
// sound, and the settings stop the simulation timer between the sound and
// the setup when they pause the game. A request whose template is not loaded
// raises NotLoadedException before anything else happens.
#pragma once

#include <string>

#include "assets/IAssetProvider.h"
#include "engine/scene/SceneForward.h"
#include "services/IPlayerDataService.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "ui/IPopUpManager.h"

class PopUpManager final : public IPopUpManager {
 public:
  PopUpManager(ISignalBus& signalBus, IAssetProvider& assetProvider, IPlayerDataService& playerDataService,
               IGameStateMachine& gameStateMachine);
  ~PopUpManager() override;

  bool PopUpOpen() const override { return PopUpCount_ > 0; }
  int PopUpCount() const override { return PopUpCount_; }

 private:
  // The common sequence for a pop-up whose presenter needs no data.
  engine::SceneObject& Open(const std::string& key);
  // Step 1: the copy and its presenter (null, with an error in the log, when
  // the template has none).
  template <class Presenter>
  Presenter* Create(const std::string& key, engine::SceneObject*& copy);
  void PlayOpenSound();
  void BringToFront(engine::SceneObject& copy);
  void Count() { ++PopUpCount_; }
  void OpenConfirmation(const std::string& key, const UISignals::ShowConfirmationPopUp& request);

  void OnShowConfirmationPopUp(const UISignals::ShowConfirmationPopUp& request);
  void OnShowSettingsPopUp(const UISignals::ShowSettingsPopUp& request);
  void OnPopUpClosed();
  void OnShowLevelUp(const UISignals::ShowLevelUp& request);
  void OnShowRewardsPopUp();
  void OnShowEnergyPopUp(const UISignals::ShowEnergyPopUp& request);
  void OnShowTutorialPopUp(const UISignals::ShowTutorialPopUp& request);
  void OnShowAbortConfirmationPopUp(const UISignals::ShowAbortConfirmationPopUp& request);
  void OnShowAccountLevelPopUp();
  void OnShowAvatarSelectionPopUp();
  void OnShowHintPopUp();
  void OnShowAppEvaluationPopUp();
  void OnShowRedeemVoucherPopUp();
  void OnGotoState();
  void OnShowAddFriendPopUp();

  ISignalBus& _signalBus;
  IAssetProvider& _assetProvider;
  IPlayerDataService& _playerDataService;
  IGameStateMachine& _gameStateMachine;
  int PopUpCount_ = 0;
};
