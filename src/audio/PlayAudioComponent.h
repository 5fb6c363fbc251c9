// PlayAudioComponent: the common part of the scene sound components
// (PlayAudioMusic, PlayAudioSfx) that can sit on any screen object. Their
// template fields are `Sound` (the sound's asset key) and `PlayWhenEnabled`.
//
// When the object starts, a routine finds the asset provider, the audio
// system and the routine runner through the container the systems installer
// publishes (these components are not made by the container), loads the
// sound and waits, then takes its layer from the audio system and plays if
// PlayWhenEnabled is set. Each later enabling plays again; before the first
// load has finished, playing does nothing. A missing container, layer or
// sound is logged and leaves the component silent.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"

namespace GenericSystems::AudioSystem {

class IAudioLayer;
class IAudioSystem;

class PlayAudioComponent : public engine::Component {
 public:
  std::string Sound;             // asset key of the sound
  bool PlayWhenEnabled = false;  // play on start and on every enabling

  ~PlayAudioComponent() override;

  // Plays the sound on the layer; nothing until both are known.
  void Play();
  bool IsReady() const { return clip && audioLayer; }
  const std::shared_ptr<const engine::AudioClip>& Clip() const { return clip; }

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  // The layer this component plays on, or null when it is not registered.
  virtual IAudioLayer* FindLayer(IAudioSystem& audioSystem) const = 0;
  virtual void PlayOn(IAudioLayer& layer) = 0;

  std::shared_ptr<const engine::AudioClip> clip;
  IAudioLayer* audioLayer = nullptr;

 private:
  engine::Routine LoadAndPlay();

  engine::RoutineHandle loading_;
};

// Registers PlayAudioMusic and PlayAudioSfx with the layout templates.
void RegisterComponents();

}  // namespace GenericSystems::AudioSystem
