// AudioBackgroundLayer: the music layer. Music plays on two looping sources
// with voices of their own; a change of music cross-fades from the one that
// plays now to the other over one second of engine time, so the new track
// rises from silence while the old one falls and is then stopped.
//
// Playing the track that already plays keeps it going. A change that comes
// during a fade ends that fade first and fades from the track that is
// loudest at that moment.
#pragma once

#include "audio/AudioLayer.h"
#include "engine/routines/IRoutineRunner.h"

namespace GenericSystems::AudioSystem {

class AudioBackgroundLayer final : public AudioLayer {
 public:
  static constexpr double CrossFadeSeconds = 1.0;

  explicit AudioBackgroundLayer(engine::IRoutineRunner& routineRunner);
  ~AudioBackgroundLayer() override;

  void Setup(std::unique_ptr<engine::AudioSource> source, engine::AudioMixerGroup group) override;
  void Play(std::shared_ptr<const engine::AudioClip> clip) override;

  engine::AudioSource* BackgroundSound1() const { return _backgroundSound1.get(); }
  engine::AudioSource* BackgroundSound2() const { return _backgroundSound2.get(); }
  bool IsFading() const { return _fade.IsRunning(); }

 private:
  engine::Routine CrossFade(engine::AudioSource* up, engine::AudioSource* down);

  std::unique_ptr<engine::AudioSource> _backgroundSound1;
  std::unique_ptr<engine::AudioSource> _backgroundSound2;
  engine::IRoutineRunner& _routineRunner;
  engine::RoutineHandle _fade;
};

}  // namespace GenericSystems::AudioSystem
