#include "ui/PopUpManager.h"

#include "assets/AssetCatalogue.h"
#include "engine/scene/SceneObject.h"

namespace {
using Sfx = UISignals::AudioSfxSignal::SFX;
}

PopUpManager::PopUpManager(ISignalBus& signalBus, IAssetProvider& assetProvider, IGameStateMachine& gameStateMachine)
    : _signalBus(signalBus), _assetProvider(assetProvider), _gameStateMachine(gameStateMachine) {
  _signalBus.Subscribe<UISignals::PopUpClosed>(this, &PopUpManager::OnPopUpClosed);
  _signalBus.Subscribe<UISignals::ShowRewardsPopUp>(this, &PopUpManager::OnShowRewardsPopUp);
  _signalBus.Subscribe<UISignals::ShowAccountLevelPopUp>(this, &PopUpManager::OnShowAccountLevelPopUp);
  _signalBus.Subscribe<UISignals::ShowAvatarSelectionPopUp>(this, &PopUpManager::OnShowAvatarSelectionPopUp);
  _signalBus.Subscribe<UISignals::ShowHintPopUp>(this, &PopUpManager::OnShowHintPopUp);
  _signalBus.Subscribe<UISignals::ShowAppEvaluationPopUp>(this, &PopUpManager::OnShowAppEvaluationPopUp);
  _signalBus.Subscribe<UISignals::ShowRedeemVoucherPopUp>(this, &PopUpManager::OnShowRedeemVoucherPopUp);
  _signalBus.Subscribe<GameFlowSignals::GotoState>(this, &PopUpManager::OnGotoState);
  _signalBus.Subscribe<UISignals::ShowAddFriendPopUp>(this, &PopUpManager::OnShowAddFriendPopUp);
}

PopUpManager::~PopUpManager() {
  _signalBus.TryUnsubscribe<UISignals::PopUpClosed>(this, &PopUpManager::OnPopUpClosed);
  _signalBus.TryUnsubscribe<UISignals::ShowRewardsPopUp>(this, &PopUpManager::OnShowRewardsPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowAccountLevelPopUp>(this, &PopUpManager::OnShowAccountLevelPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowAvatarSelectionPopUp>(this, &PopUpManager::OnShowAvatarSelectionPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowHintPopUp>(this, &PopUpManager::OnShowHintPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowAppEvaluationPopUp>(this, &PopUpManager::OnShowAppEvaluationPopUp);
  _signalBus.TryUnsubscribe<UISignals::ShowRedeemVoucherPopUp>(this, &PopUpManager::OnShowRedeemVoucherPopUp);
  _signalBus.TryUnsubscribe<GameFlowSignals::GotoState>(this, &PopUpManager::OnGotoState);
  _signalBus.TryUnsubscribe<UISignals::ShowAddFriendPopUp>(this, &PopUpManager::OnShowAddFriendPopUp);
}

engine::SceneObject& PopUpManager::Open(const std::string& key) {
  // Raises NotLoadedException before anything else changes.
  engine::SceneObject* instance = _assetProvider.GetAssetInstance(key);
  _signalBus.Fire(UISignals::AudioSfxSignal(Sfx::OPEN_POPUP));
  instance->SetAsLastSibling();
  ++PopUpCount_;
  return *instance;
}

void PopUpManager::OnPopUpClosed() {
  _signalBus.Fire(UISignals::AudioSfxSignal(Sfx::CLOSE_POPUP));
  if (PopUpCount_ > 0) --PopUpCount_;
}

// Pop-ups belong to the UI, not to a state, so a state change does not
// release them; the flows that change state close theirs first.
void PopUpManager::OnGotoState() { PopUpCount_ = 0; }

void PopUpManager::OnShowRewardsPopUp() { Open(AssetCatalogue::UI::RewardPopUp); }
void PopUpManager::OnShowAccountLevelPopUp() { Open(AssetCatalogue::UI::AccountLevelPopUp); }
void PopUpManager::OnShowAvatarSelectionPopUp() { Open(AssetCatalogue::UI::AvatarSelectionPopup); }
void PopUpManager::OnShowHintPopUp() { Open(AssetCatalogue::UI::HintPopUp); }
void PopUpManager::OnShowAppEvaluationPopUp() { Open(AssetCatalogue::UI::AppEvaluationPopUp); }
void PopUpManager::OnShowRedeemVoucherPopUp() { Open(AssetCatalogue::UI::RedeemVoucherPopUp); }
void PopUpManager::OnShowAddFriendPopUp() { Open(AssetCatalogue::UI::AddFriendPopUp); }
