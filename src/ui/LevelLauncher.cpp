/*
 * Takes a screen's request for a level through the energy check to the signals that begin play.
 * Start either calls Load at once or hands the same call to the energy pop-up as a callback; Load
 * starts the LoadLevel routine. Launcher, level and step travel by value along this path, so only
 * the services have to outlive it.
 */
#include "ui/LevelLauncher.h"

#include <string>

#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "engine/assets/TextAsset.h"
#include "engine/di/Container.h"
#include "engine/routines/IRoutineRunner.h"
#include "services/IInventoryService.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "signals/UISignals.h"
#include "signals/values/GameStateTypes.h"

LevelLauncher::LevelLauncher(ISignalBus& signalBus, IAssetProvider& assetProvider,
                             engine::IRoutineRunner& routineRunner, IInventoryService& inventoryService,
                             std::type_index swapState)
    : signalBus_(&signalBus),
      assetProvider_(&assetProvider),
      routineRunner_(&routineRunner),
      inventoryService_(&inventoryService),
      swapState_(swapState) {}

std::optional<LevelLauncher> LevelLauncher::From(engine::Container& container) {
  // Tests the bindings before resolving any of them, so a gap in the container gives null here
  // instead of reaching Resolve.
  if (!container.IsBound<ISignalBus>() || !container.IsBound<IAssetProvider>() ||
      !container.IsBound<engine::IRoutineRunner>() || !container.IsBound<IInventoryService>() ||
      !container.IsBound<GameStateTypes>()) {
    return std::nullopt;
  }
  return LevelLauncher(container.Resolve<ISignalBus>(), container.Resolve<IAssetProvider>(),
                       container.Resolve<engine::IRoutineRunner>(), container.Resolve<IInventoryService>(),
                       container.Resolve<GameStateTypes>().coreGameSwapState);
}

bool LevelLauncher::Start(int level, Step beforeStart) const {
  if (inventoryService_->GetCurrencyValue(CurrencyType::Energy) > 0) {
    Load(level, std::move(beforeStart));
    return true;
  }
  // The callback goes straight to Load, so the energy is not checked a second time. Its captured
  // step is copied into Load, not moved, which leaves the callback intact if it is called again.
  const LevelLauncher launcher = *this;
  signalBus_->Fire(UISignals::ShowEnergyPopUp(
      [launcher, level, beforeStart = std::move(beforeStart)] { launcher.Load(level, beforeStart); }));
  return false;
}

void LevelLauncher::Load(int level, Step beforeStart) const {
  routineRunner_->StartRoutine(LoadLevel(*this, level, std::move(beforeStart)));
}

// The parameters are taken by value because a coroutine keeps them in its frame across co_await;
// references could dangle once the caller has returned.
engine::Routine LevelLauncher::LoadLevel(LevelLauncher launcher, int level, Step beforeStart) {
  ISignalBus* signalBus = launcher.signalBus_;
  IAssetProvider* assetProvider = launcher.assetProvider_;
  const std::string key = AssetCatalogue::LevelKey(level);
  co_await assetProvider->LoadAsset(key);
  // A string of the routine's own, so the signal below does not depend on the asset's storage.
  const std::string text = assetProvider->GetAsset<engine::TextAsset>(key)->Text();
  if (beforeStart) beforeStart();
  signalBus->Fire(MetaGameSignals::MapSelected(text, level));
  signalBus->Fire(GameFlowSignals::StartSwapMode{});
  signalBus->Fire(GameFlowSignals::GotoState(launcher.swapState_));
  assetProvider->ReleaseAsset(key);
  co_await engine::NextFrame{};
}
