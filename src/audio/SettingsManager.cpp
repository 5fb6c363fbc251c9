/*
 * Keeps the two volumes in the device preferences and announces each change on the signal bus.
 * Setters store, save and then fire, so a handler that reads the getter already sees the new
 * value.
 */
#include "audio/SettingsManager.h"

#include "signals/PreferencesSignal.h"

using AudioType = PreferencesSignal::PreferencesChanged::AudioType;

SettingsManager::SettingsManager(engine::IPreferences& preferences, ISignalBus& signalBus)
    : preferences(preferences), signalBus(signalBus) {}

void SettingsManager::SetMusicVolume(float value) {
  preferences.SetFloat(MusicVolumeKey, value);
  // Saved at once: a setting the player chose must survive the app being killed.
  preferences.Save();
  signalBus.Fire(PreferencesSignal::PreferencesChanged(value, AudioType::Music));
}

void SettingsManager::SetSFXVolume(float value) {
  preferences.SetFloat(SfxVolumeKey, value);
  preferences.Save();
  signalBus.Fire(PreferencesSignal::PreferencesChanged(value, AudioType::Sfx));
}

// The default is returned while the key is unset and is not written back.
float SettingsManager::GetMusicVolume() const { return preferences.GetFloat(MusicVolumeKey, DefaultVolume); }

float SettingsManager::GetSFXVolume() const { return preferences.GetFloat(SfxVolumeKey, DefaultVolume); }
