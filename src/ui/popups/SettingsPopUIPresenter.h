// SettingsPopUIPresenter: music and sound volumes, help, vouchers, the shop,
// the studio's social page and, during a level, aborting it. It slides in
// from the top. Setup shows the in-game controls (`inGameGUI`) or the ones
// off the game (`offGameGUI`). The language button steps through the
// languages there are terms for; every text on screen follows at once. The sliders start at the stored volumes and
// store every change through the settings manager. When it was opened with
// `pause` (the pop-up manager stopped the simulation timer then), its close
// starts the timer again after the fade.
//
// Template fields: `musicSlider`, `sfxSlider` (Sliders), `inGameGUI`,
// `offGameGUI` (objects).
#pragma once

#include <typeindex>

#include "audio/ISettingsManager.h"
#include "engine/device/IUrlOpener.h"
#include "engine/ui/Slider.h"
#include "signals/values/GameStateTypes.h"
#include "ui/ExternalPages.h"
#include "ui/LanguageSetting.h"
#include "ui/popups/PopUpPresenter.h"

class SettingsPopUIPresenter final : public PopUpPresenter {
 public:
  // The message of the abort confirmation, a term key.
  static constexpr const char* AbortMessage = "Are your sure?";

  SettingsPopUIPresenter() : PopUpPresenter(PopUpEntry::SlideFromTop) {}

  void Setup(bool inGame, bool pause);

  void OnMusicVolumeChanged(float value);
  void OnSfxVolumeChanged(float value);
  void OpenShop();
  void OpenHelp();
  void OpenVoucher();
  void OpenSocialPage();
  void AbortLevel();
  void SelectNextLanguage();

  bool InGame() const { return inGame; }
  bool Pause() const { return pause; }
  engine::Slider* MusicSlider() const { return _musicSlider; }
  engine::Slider* SfxSlider() const { return _SfxSlider; }
  engine::SceneObject* InGameGUI() const { return inGameGUI; }
  engine::SceneObject* OffGameGUI() const { return offGameGUI; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void AfterClose() override;

 private:
  ISettingsManager* settingsManager_ = nullptr;
  LanguageSetting* languageSetting_ = nullptr;
  engine::IUrlOpener* urlOpener_ = nullptr;
  ExternalPages pages_;
  // Where aborting a level goes.
  std::type_index mapSelectionState_ = typeid(void);
  engine::Slider* _musicSlider = nullptr;
  engine::Slider* _SfxSlider = nullptr;
  engine::SceneObject* inGameGUI = nullptr;
  engine::SceneObject* offGameGUI = nullptr;
  bool inGame = false;
  bool pause = false;
};
