#include "audio/AudioBackgroundLayer.h"

#include "engine/frame/FrameLoop.h"

namespace GenericSystems::AudioSystem {

AudioBackgroundLayer::AudioBackgroundLayer(engine::IRoutineRunner& routineRunner) : _routineRunner(routineRunner) {}

AudioBackgroundLayer::~AudioBackgroundLayer() { _fade.Stop(); }

void AudioBackgroundLayer::Setup(std::unique_ptr<engine::AudioSource> source, engine::AudioMixerGroup group) {
  AudioLayer::Setup(std::move(source), std::move(group));
  if (!_source) return;
  _source->SetLoop(true);
  // Voices of their own: a burst of effects can never take the music's voice.
  _backgroundSound1 = _source->Clone(engine::AudioSourceOptions{true});
  _backgroundSound1->SetVolume(0.0f);
  _backgroundSound2 = _source->Clone(engine::AudioSourceOptions{true});
  _backgroundSound2->SetVolume(1.0f);
  _givenSource.reset();
  _source = _backgroundSound2.get();
}

void AudioBackgroundLayer::Play(std::shared_ptr<const engine::AudioClip> clip) {
  if (!_backgroundSound1 || !clip) return;
  // Two fades at once would fight over the volumes, and the older one would
  // end by stopping the track the newer one brings in.
  _fade.Stop();
  engine::AudioSource* down = _backgroundSound1->Volume() >= 0.99f ? _backgroundSound1.get() : _backgroundSound2.get();
  engine::AudioSource* up = down == _backgroundSound1.get() ? _backgroundSound2.get() : _backgroundSound1.get();
  down->SetVolume(1.0f);
  up->SetVolume(0.0f);
  if (down->Clip() == clip) {
    // Already playing: it stays the current source, so Stop and Pause reach it.
    _source = down;
    if (up->Clip()) {
      up->Stop();
      up->SetClip(nullptr);
    }
    return;
  }
  _source = up;
  up->SetClip(std::move(clip));
  up->SetVolume(0.0f);
  up->Play();
  _fade = _routineRunner.StartRoutine(CrossFade(up, down));
}

engine::Routine AudioBackgroundLayer::CrossFade(engine::AudioSource* up, engine::AudioSource* down) {
  const double step = engine::FrameLoop::FrameDuration / CrossFadeSeconds;
  // Counting frames instead of summing steps keeps the fade exactly 30 frames long.
  for (int frame = 0; frame * step < 1.0 - 1e-9; ++frame) {
    const auto t = static_cast<float>(frame * step);
    up->SetVolume(t);
    if (down->Clip()) down->SetVolume(1.0f - t);
    co_await engine::NextFrame{};
  }
  up->SetVolume(1.0f);
  if (down->Clip()) {
    down->Stop();
    down->SetClip(nullptr);
  }
}

}  // namespace GenericSystems::AudioSystem
