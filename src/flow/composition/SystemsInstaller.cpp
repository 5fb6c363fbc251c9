#include "audio/AudioService.h"
#include "audio/AudioSystem.h"
#include "audio/SettingsManager.h"
#include "engine/audio/AudioAssetReaders.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/device/FileDeviceIdentifier.h"
#include "engine/device/FilePreferences.h"
#include "engine/device/Localization.h"
#include "engine/device/SpawnUrlOpener.h"
#include "engine/frame/FrameLoop.h"
#include "engine/platform/sdl/audio/SdlAudioDevice.h"
#include "flow/composition/GameHost.h"
#include "engine/routines/RoutineRunner.h"
#include "flow/composition/Installers.h"
#include "flow/statemachine/GameStateFactory.h"
#include "flow/statemachine/GameStateMachine.h"
#include "flow/states/BootState.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/EmptyState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"

namespace SystemsInstaller {
namespace {

// Headless runs never open an audio device; a window run falls back to
// silence when the device cannot be opened.
std::unique_ptr<engine::IAudioDevice> MakeAudioDevice(engine::Container& c) {
  auto& loop = c.Resolve<engine::FrameLoop>();
  if (!c.Resolve<GameOptions>().headless) {
    if (auto device = engine::SdlAudioDevice::Open()) return device;
  }
  return std::make_unique<engine::NullAudioDevice>([&loop] { return loop.Time(); });
}

void InstallDeviceServices(engine::Container& container) {
  container.BindSingle<engine::IPreferences, engine::FilePreferences>([](engine::Container& c) {
    return std::make_unique<engine::FilePreferences>(c.Resolve<GameOptions>().dataDirectory);
  });
  container.BindSingle<engine::IDeviceIdentifier, engine::FileDeviceIdentifier>([](engine::Container& c) {
    return std::make_unique<engine::FileDeviceIdentifier>(c.Resolve<GameOptions>().dataDirectory);
  });
  container.BindSingle<engine::IUrlOpener, engine::SpawnUrlOpener>(
      [](engine::Container&) { return std::make_unique<engine::SpawnUrlOpener>(); });
  container.BindSingle<engine::ILocalization, engine::Localization>([](engine::Container& c) {
    const auto& content = c.Resolve<GameOptions>().contentDirectory;
    if (content.empty()) return std::make_unique<engine::Localization>();
    return std::make_unique<engine::Localization>(content / "Localization" / "en.json");
  });
}

void InstallAudio(engine::Container& container) {
  engine::RegisterAudioAssetReaders();
  container.BindSingle<engine::AudioEngine>(
      [](engine::Container& c) { return std::make_unique<engine::AudioEngine>(MakeAudioDevice(c)); });
  container.BindSingleOnEngineObject<GenericSystems::AudioSystem::IAudioSystem, GenericSystems::AudioSystem::AudioSystem>(
      "AudioSystem", [](engine::Container& c) {
        return std::make_unique<GenericSystems::AudioSystem::AudioSystem>(c.Resolve<engine::AudioEngine>());
      });
  container.BindSingle<ISettingsManager, SettingsManager>([](engine::Container& c) {
    return std::make_unique<SettingsManager>(c.Resolve<engine::IPreferences>(), c.Resolve<ISignalBus>());
  });
  container.BindSingle<IAudioService, AudioService>([](engine::Container& c) {
    return std::make_unique<AudioService>(c.Resolve<GenericSystems::AudioSystem::IAudioSystem>(),
                                          c.Resolve<IAssetProvider>(), c.Resolve<engine::IRoutineRunner>(),
                                          c.Resolve<ISettingsManager>(), c.Resolve<ISignalBus>());
  });
}

}  // namespace

void Install(engine::Container& container) {
  ExposedContainer = &container;

  container.BindSingleOnEngineObject<engine::IRoutineRunner, engine::RoutineRunner>(
      "RoutineRunner",
      [](engine::Container& c) { return std::make_unique<engine::RoutineRunner>(c.Resolve<engine::FrameLoop>()); });
  container.BindSingle<IGameStateMachine, GameStateMachine>([](engine::Container& c) {
    return std::make_unique<GameStateMachine>(c.Resolve<engine::IRoutineRunner>(), c.Resolve<ISignalBus>());
  });
  container.BindSingle<IGameStateFactory, GameStateFactory>([](engine::Container& c) {
    auto factory = std::make_unique<GameStateFactory>(c);
    factory->Register<EmptyState>();
    factory->Register<BootState>();
    factory->Register<HubState>();
    factory->Register<MapSelectionState>();
    factory->Register<CoreGameSwapState>();
    factory->Register<CoreGameSimulationState>();
    factory->Register<CoreGameEvaluationState>();
    return factory;
  });
  InstallDeviceServices(container);
  InstallAudio(container);
}

}  // namespace SystemsInstaller
