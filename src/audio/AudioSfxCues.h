// AudioSfxCues: the sound key of each interface sound cue.
#pragma once

#include <string>

#include "signals/UISignals.h"

namespace AudioSfxCues {

// Throws std::out_of_range naming "code" for a value that is no cue.
const std::string& KeyOf(UISignals::AudioSfxSignal::SFX code);

}  // namespace AudioSfxCues
