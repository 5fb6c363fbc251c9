/*
 * Finds an avatar's sprite key in the catalogue, and loads a key into an image on a routine.
 */
#include "ui/social/PictureLoad.h"

#include "assets/IAssetProvider.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "services/ICatalogService.h"
#include "services/ItemCustomData.h"

namespace PictureLoad {

// `key` is taken by value so that the coroutine keeps its own copy across the wait.
engine::Routine Into(engine::SceneObject* owner, engine::Image* image, IAssetProvider* assets, std::string key) {
  if (!assets->IsLoaded(key)) co_await assets->LoadAsset(key);
  // The wait may have outlived the owner, and the load may have failed, so both are checked again
  // before the image is touched.
  if (owner->IsDestroyed() || !image || !assets->IsLoaded(key)) co_return;
  // An asset of another type casts to null and leaves the image unchanged.
  if (auto sprite = std::dynamic_pointer_cast<const engine::Sprite>(assets->GetAsset(key))) {
    image->sprite = sprite;
    image->SetEnabled(true);
  }
}

std::string AvatarSprite(const ICatalogService& catalog, const std::string& avatarId) {
  if (avatarId.empty()) return {};
  const CatalogItem* item = catalog.GetCatalogItembyId(avatarId);
  if (!item) return {};
  return ItemCustomData::Of(*item).sprite;
}

}  // namespace PictureLoad
