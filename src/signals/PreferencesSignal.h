/*
 * Carries a changed volume with the audio type it applies to, as one signal.
 */
#pragma once

struct PreferencesSignal {
  struct PreferencesChanged {
    enum class AudioType : int { None = 0, Music = 1, Sfx = 2 };
    PreferencesChanged(float value, AudioType type) : Value(value), Type(type) {}
    float Value;  // the new volume
    AudioType Type;
  };
};
