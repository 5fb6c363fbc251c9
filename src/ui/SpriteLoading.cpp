/*
 * Loads only when the key is not loaded yet, then checks again: an empty key, a failed load or an
 * asset that is no sprite ends the routine without calling then.
 */
#include "ui/SpriteLoading.h"

namespace SpriteLoading {

engine::Routine Load(IAssetProvider& assets, std::string key, std::function<void(engine::SpriteRef)> then) {
  if (key.empty()) co_return;
  if (!assets.IsLoaded(key)) co_await assets.LoadAsset(key);
  if (!assets.IsLoaded(key)) co_return;
  if (auto sprite = std::dynamic_pointer_cast<const engine::Sprite>(assets.GetAsset(key))) then(sprite);
}

}  // namespace SpriteLoading
