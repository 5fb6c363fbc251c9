// Decibels: level <-> linear gain. A level at or below the mixer's floor
// (-80 dB) is silence, so a fader pulled all the way down is truly off.
#pragma once

#include <cmath>

#include "engine/audio/AudioMixerAsset.h"

namespace engine {

inline float DecibelsToGain(float decibels) {
  if (decibels <= AudioMixerAsset::MinimumLevel) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
