/*
 * Connects the controls of the settings pop-up to the services behind them. The sliders write
 * straight to the settings manager, while most buttons fire a signal on the bus and leave the rest
 * to its listeners. Inject has to come before the handlers are used, as they take the injected
 * pointers unchecked, apart from the optional language setting. Setup records the two flags;
 * `pause` is kept until the pop-up has closed and then decides whether the clock starts again.
 */
#include "ui/popups/SettingsPopUIPresenter.h"

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "signals/CoreGameSignals.h"
#include "signals/GameFlowSignals.h"
#include "signals/UISignals.h"

namespace {
using Sfx = UISignals::AudioSfxSignal::SFX;
}

void SettingsPopUIPresenter::ReadFields(engine::FieldReader& fields) {
  PopUpPresenter::ReadFields(fields);
  fields.Ref("musicSlider", _musicSlider);
  fields.Ref("sfxSlider", _SfxSlider);
  fields.Ref("inGameGUI", inGameGUI);
  fields.Ref("offGameGUI", offGameGUI);
}

void SettingsPopUIPresenter::Inject(engine::Container& container) {
  PopUpPresenter::Inject(container);
  settingsManager_ = &container.Resolve<ISettingsManager>();
  urlOpener_ = &container.Resolve<engine::IUrlOpener>();
  mapSelectionState_ = container.Resolve<GameStateTypes>().mapSelectionState;
  // Pages and languages are optional bindings: without the first, pages_ keeps its default value;
  // without the second, the language button only makes its click sound.
  if (container.IsBound<ExternalPages>()) pages_ = container.Resolve<ExternalPages>();
  if (container.IsBound<LanguageSetting>()) languageSetting_ = &container.Resolve<LanguageSetting>();
}

void SettingsPopUIPresenter::Awake() {
  PopUpPresenter::Awake();
  // Without injection there are no stored volumes to show, so the sliders stay as they are.
  if (!settingsManager_) return;
  // Showing the stored values is no change to store again.
  if (_musicSlider) _musicSlider->SetValue(settingsManager_->GetMusicVolume(), false);
  if (_SfxSlider) _SfxSlider->SetValue(settingsManager_->GetSFXVolume(), false);
}

void SettingsPopUIPresenter::Setup(bool inGameValue, bool pauseValue) {
  inGame = inGameValue;
  pause = pauseValue;
  // The two groups exclude each other: true shows the first and hides the second, false does the
  // reverse.
  if (inGameGUI) inGameGUI->SetActive(inGame);
  if (offGameGUI) offGameGUI->SetActive(!inGame);
}

void SettingsPopUIPresenter::OnMusicVolumeChanged(float value) { settingsManager_->SetMusicVolume(value); }

void SettingsPopUIPresenter::OnSfxVolumeChanged(float value) { settingsManager_->SetSFXVolume(value); }

void SettingsPopUIPresenter::OpenShop() {
  signalBus_->Fire(UISignals::AudioSfxSignal(Sfx::BUTTON_CLICK));
  signalBus_->Fire(UISignals::ShowShopPopUp(StoreId::GemStore, false));
}

void SettingsPopUIPresenter::OpenHelp() {
  signalBus_->Fire(UISignals::AudioSfxSignal(Sfx::BUTTON_CLICK));
  signalBus_->Fire(UISignals::ShowHintPopUp{});
}

void SettingsPopUIPresenter::OpenVoucher() { signalBus_->Fire(UISignals::ShowRedeemVoucherPopUp{}); }

void SettingsPopUIPresenter::OpenSocialPage() { urlOpener_->OpenUrl(pages_.socialPage); }

void SettingsPopUIPresenter::AbortLevel() {
  signalBus_->Fire(UISignals::AudioSfxSignal(Sfx::BUTTON_CLICK));
  engine::SceneObject* root = &Object();
  // The bus and the target state are copied because the callback's last step also runs when the
  // pop-up is gone, when reading them through `this` would touch a dead object.
  ISignalBus* bus = signalBus_;
  const std::type_index mapSelection = mapSelectionState_;
  // The settings stay open under the confirmation; the confirmation acts on
  // them only while they still exist. A level left is not resumed: the
  // simulation's exit stops the clock, and the close's fade ends later.
  auto leaveLevel = [this, root, bus, mapSelection] {
    if (!root->IsDestroyed()) {
      // Has to come before Close: AfterClose reads this flag, and true would start the timer for a
      // level already left.
      pause = false;
      Close();
    }
    // Outside the check on purpose of the captured copies: a confirmed abort leaves the level
    // whether or not the settings still exist.
    bus->Fire(GameFlowSignals::GotoState(mapSelection));
  };
  signalBus_->Fire(UISignals::ShowAbortConfirmationPopUp(leaveLevel, AbortMessage, nullptr));
}

void SettingsPopUIPresenter::SelectNextLanguage() {
  signalBus_->Fire(UISignals::AudioSfxSignal(Sfx::BUTTON_CLICK));
  if (languageSetting_) languageSetting_->SelectNext();
}

void SettingsPopUIPresenter::AfterClose() {
  if (pause) signalBus_->Fire(CoreGameSignals::StartSimulationTimer{});
}
