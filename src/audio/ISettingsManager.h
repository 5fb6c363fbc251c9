// ISettingsManager: the two volume settings kept on the device, 0..1.
#pragma once

class ISettingsManager {
 public:
  virtual ~ISettingsManager() = default;
  virtual void SetMusicVolume(float value) = 0;
  virtual void SetSFXVolume(float value) = 0;
  virtual float GetMusicVolume() const = 0;
  virtual float GetSFXVolume() const = 0;
};
