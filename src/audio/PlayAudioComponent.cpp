/*
 * Lets a scene object load a sound and play it on a layer chosen by the subclass. Start launches
 * LoadAndPlay, which fills in clip and audioLayer; Play does nothing until both are set. The
 * subclass supplies FindLayer to pick the layer and PlayOn to decide how the clip is played there.
 */
#include "audio/PlayAudioComponent.h"

#include "assets/IAssetProvider.h"
#include "audio/ExposedContainer.h"
#include "audio/IAudioSystem.h"
#include "audio/PlayAudioMusic.h"
#include "audio/PlayAudioSfx.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace GenericSystems::AudioSystem {

void RegisterComponents() {
  engine::ComponentRegistry::Register<PlayAudioMusic>("PlayAudioMusic");
  engine::ComponentRegistry::Register<PlayAudioSfx>("PlayAudioSfx");
}

// The routine works on this object's members, so it must not run on after they are gone.
PlayAudioComponent::~PlayAudioComponent() { loading_.Stop(); }

void PlayAudioComponent::ReadFields(engine::FieldReader& fields) {
  fields.Read("Sound", Sound);
  fields.Read("PlayWhenEnabled", PlayWhenEnabled);
}

void PlayAudioComponent::Play() {
  if (IsReady()) PlayOn(*audioLayer);
}

void PlayAudioComponent::Start() {
  engine::Container* container = ExposedContainer;
  if (!container || !container->IsBound<engine::IRoutineRunner>()) {
    engine::Log::Error("No services for the sound on " + Object().Path());
    return;
  }
  loading_ = container->Resolve<engine::IRoutineRunner>().StartRoutine(LoadAndPlay());
}

void PlayAudioComponent::OnEnable() {
  // An enabling that comes before the load is done has no effect here; LoadAndPlay makes up for it
  // when it finishes.
  if (PlayWhenEnabled) Play();
}

void PlayAudioComponent::OnDestroy() { loading_.Stop(); }

engine::Routine PlayAudioComponent::LoadAndPlay() {
  // Start has already tested the pointer for null before launching this routine.
  engine::Container& container = *ExposedContainer;
  if (!container.IsBound<IAssetProvider>() || !container.IsBound<IAudioSystem>()) {
    engine::Log::Error("No asset provider or audio system for the sound on " + Object().Path());
    co_return;
  }
  if (Sound.empty()) {
    engine::Log::Warning("The sound component on " + Object().Path() + " names no sound");
    co_return;
  }
  IAssetProvider& assetProvider = container.Resolve<IAssetProvider>();
  IAudioSystem& audioSystem = container.Resolve<IAudioSystem>();
  // A sound that is already loaded skips the wait.
  if (!assetProvider.IsLoaded(Sound)) co_await assetProvider.LoadAsset(Sound);
  // A failed load is already logged by the provider.
  if (!assetProvider.IsLoaded(Sound)) co_return;
  clip = assetProvider.GetAsset<engine::AudioClip>(Sound);
  audioLayer = FindLayer(audioSystem);
  // The clip is already set at this point, but IsReady stays false without a layer, so later calls
  // to Play remain silent.
  if (!audioLayer) {
    engine::Log::Warning("The sound on " + Object().Path() + " has no audio layer to play on");
    co_return;
  }
  if (PlayWhenEnabled) Play();
}

}  // namespace GenericSystems::AudioSystem
