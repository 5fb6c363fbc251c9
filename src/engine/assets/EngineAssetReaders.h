// The readers of the asset kinds the engine owns: layout templates
// (".prefab"), text (".txt"), data records (".json"), sprites (".svg",
// ".png"). Registered once, by the first AssetLoader; audio kinds are
// registered by the audio unit.
#pragma once

namespace engine {

void RegisterEngineAssetReaders();

}  // namespace engine
