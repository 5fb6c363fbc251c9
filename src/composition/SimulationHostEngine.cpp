// SimulationHost's bindings of the engine and the asset provider, apart from
// the host itself: a tool that runs levels without a board links the host
// without the engine's window, renderer and audio.
#include "assets/AddressedAssetProvider.h"
#include "composition/SimulationHost.h"
#include "engine/Engine.h"

void SimulationHost::BindEngineAndAssets(engine::Container& container, const engine::EngineOptions& options) {
  container.BindSingle<engine::Engine>([options](engine::Container& c) {
    return std::make_unique<engine::Engine>(c.Resolve<engine::FrameLoop>(), options);
  });
  container.BindSingle<IAssetProvider, AddressedAssetProvider>(
      [](engine::Container& c) { return std::make_unique<AddressedAssetProvider>(c, c.Resolve<engine::Engine>()); });
}
