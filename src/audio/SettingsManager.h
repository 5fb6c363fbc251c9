// SettingsManager: the volume settings in the device's preferences
// ("MusicVolume", "SFXVolume", 0.75 until first set). A setter stores and
// saves the value and fires PreferencesSignal.PreferencesChanged, which the
// audio service applies to the matching layer.
#pragma once

#include "audio/ISettingsManager.h"
#include "engine/device/IPreferences.h"
#include "signals/ISignalBus.h"

class SettingsManager final : public ISettingsManager {
 public:
  static constexpr const char* MusicVolumeKey = "MusicVolume";
  static constexpr const char* SfxVolumeKey = "SFXVolume";
  static constexpr float DefaultVolume = 0.75f;

  SettingsManager(engine::IPreferences& preferences, ISignalBus& signalBus);

  void SetMusicVolume(float value) override;
  void SetSFXVolume(float value) override;
  float GetMusicVolume() const override;
  float GetSFXVolume() const override;

 private:
  engine::IPreferences& preferences;
  ISignalBus& signalBus;
};
