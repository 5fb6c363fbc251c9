// IAudioService: music and effects by sound key. SetupAudio (a routine) runs
// once at boot before any sound is played; until it has registered the
// layers, playing does nothing.
#pragma once

#include <string>

#include "engine/routines/Routine.h"

class IAudioService {
 public:
  virtual ~IAudioService() = default;
  virtual engine::Routine SetupAudio() = 0;
  // Does nothing for an empty key or the key of the music last started.
  virtual void PlayMusic(const std::string& soundId) = 0;
  // Effects overlap, the same one included.
  virtual void PlaySfx(const std::string& soundId) = 0;
  virtual void StopMusic() = 0;
  virtual void StopSfx() = 0;
};
