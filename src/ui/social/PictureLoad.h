// PictureLoad: the social screens' pictures, loaded by key on a routine and
// shown once loaded, if the image's object still exists then.
#pragma once

#include <string>

#include "engine/routines/Routine.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
class IAssetProvider;
class ICatalogService;

namespace PictureLoad {

// The routine that loads `key` and puts it in `image`; `owner` is the
// object whose destruction makes the load show nothing.
engine::Routine Into(engine::SceneObject* owner, engine::Image* image, IAssetProvider* assets, std::string key);

// The picture key of the avatar catalogue item `avatarId`; empty when the
// id is empty, names no catalogue item or the item has no picture.
std::string AvatarSprite(const ICatalogService& catalog, const std::string& avatarId);

}  // namespace PictureLoad
