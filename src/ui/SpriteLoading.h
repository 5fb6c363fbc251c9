// SpriteLoading: a picture named by a catalogue item's custom data, loaded
// through the asset provider and handed on once it is there. The routine is
// the caller's to stop when the screen that waits for it goes.
#pragma once

#include <functional>
#include <string>

#include "assets/IAssetProvider.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"

namespace SpriteLoading {

engine::Routine Load(IAssetProvider& assets, std::string key, std::function<void(engine::SpriteRef)> then);

}  // namespace SpriteLoading
