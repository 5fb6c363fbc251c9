// LevelProgress: the account level as the airport tab and the account-level
// screen show it -- the level, the stars toward the next one ("2/3") and a
// bar filled to the progress (the fill's right anchor).
#pragma once

#include "engine/render/Text.h"
#include "engine/scene/SceneObject.h"
#include "signals/values/PlayerData.h"

namespace LevelProgress {

// Null parts are skipped; `levelPrefix` goes before the level number.
void Show(const PlayerData& data, engine::Text* levelText, engine::Text* starsText, engine::SceneObject* fill,
          const char* levelPrefix = "");

}  // namespace LevelProgress
