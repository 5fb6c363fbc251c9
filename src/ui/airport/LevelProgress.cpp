/*
 * Writes one player-data snapshot into the widgets the caller passes.
 */
#include "ui/airport/LevelProgress.h"

#include <algorithm>
#include <string>

namespace LevelProgress {

void Show(const PlayerData& data, engine::Text* levelText, engine::Text* starsText, engine::SceneObject* fill,
          const char* levelPrefix) {
  if (levelText) levelText->SetText(levelPrefix + std::to_string(data.PlayerLevel()));
  // Three stars make a level: a total of 7 shows "1/3", a total of 6 "0/3".
  if (starsText) starsText->SetText(std::to_string(data.TotalStars() % 3) + "/3");
  if (fill && fill->Rect()) {
    const float progress = std::clamp(data.PlayerLevelProgress(), 0.0f, 1.0f);
    fill->Rect()->anchorMin = {0.0f, 0.0f};
    fill->Rect()->anchorMax = {progress, 1.0f};
    // With no size of its own the fill follows its anchors exactly.
    fill->Rect()->sizeDelta = {0.0f, 0.0f};
    fill->SetActive(progress > 0.0f);
  }
}

}  // namespace LevelProgress
