// LevelLauncher: how a level is started from a screen (the level pop-up on
// the map, the evaluation screen's replay). Start is the energy gate: with
// energy the level loads at once, without it the energy pop-up opens and
// only its callback loads the level. The load is one routine:
//
//   1. load the level's text (AssetCatalogue::LevelKey) and wait for it;
//   2. run `beforeStart` (a pop-up closes itself here, before the state moves);
//   3. MetaGameSignals.MapSelected(text, level), GameFlowSignals.StartSwapMode,
//      GameFlowSignals.GotoState(swap state);
//   4. release the text; finish one frame later.
//
// A launcher holds services only, so it may be copied into a callback that
// runs after the screen that made it is gone. A missing level text raises
// the asset provider's not-loaded error inside the routine: nothing is
// fired and the screen stays.
#pragma once

#include <functional>
#include <optional>
#include <typeindex>

#include "engine/routines/Routine.h"

namespace engine {
class Container;
class IRoutineRunner;
}  // namespace engine
class IAssetProvider;
class IInventoryService;
class ISignalBus;

class LevelLauncher final {
 public:
  using Step = std::function<void()>;

  LevelLauncher(ISignalBus& signalBus, IAssetProvider& assetProvider, engine::IRoutineRunner& routineRunner,
                IInventoryService& inventoryService, std::type_index swapState);

  // Null when one of the services (or the game's state types) is not bound,
  // as in a copy made for a content check.
  static std::optional<LevelLauncher> From(engine::Container& container);

  // The energy gate, then the load (see above); whether the load began now
  // (false: the energy pop-up was asked for).
  bool Start(int level, Step beforeStart = nullptr) const;
  // The load on its own, started now.
  void Load(int level, Step beforeStart = nullptr) const;
  // The load as a routine; it keeps its own copy of the launcher.
  static engine::Routine LoadLevel(LevelLauncher launcher, int level, Step beforeStart);

 private:
  ISignalBus* signalBus_;
  IAssetProvider* assetProvider_;
  engine::IRoutineRunner* routineRunner_;
  IInventoryService* inventoryService_;
  std::type_index swapState_;
};
