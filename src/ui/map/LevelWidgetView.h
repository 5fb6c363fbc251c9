// LevelWidgetView: one level on the map ("UI/Map/LevelWidget.prefab"): a
// round badge with the level number, the stars earned above it, a parked
// aircraft beside it, the flight number below ("0008" for level 7, the
// level number written with four digits), the padlock of a locked level,
// and on the player's frontier the highlight and the player's avatar pin.
//
// Setup (by its module) decides what shows:
//   - a locked level: the lock, the locked badge, no avatar or highlight;
//   - the current level just unlocked (the player data's LevelUnlocked
//     flag): the lock breaks away (LockWidget::Unlock), then the highlight
//     and the avatar pop in and the flag is cleared;
//   - an open level: the highlight and the avatar when it is current or the
//     next level is locked, else neither.
// Open widgets move to the front of their module at the end of the frame,
// so the frontier's pin is drawn over its neighbours.
//
// Tapping the badge (SelectMap) opens the level pop-up of an open level or
// the locked-level pop-up, in front of everything, set up for this level;
// they are not counted by the pop-up manager.
//
// Template fields as the data model names them, and of its own: `badge`
// with `openBadge`, `currentBadge`, `lockedBadge`; `badgeNumberText` (the
// number as the player reads it, "8"); `starSlots` (the empty sockets of a
// cleared level); `avatarImage` (the player's picture inside the pin).
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "ui/map/MapWidget.h"

namespace engine {
class IRoutineRunner;
class Image;
class Text;
}  // namespace engine
class IAssetProvider;
class ICatalogService;
class IPlayerDataService;
class LockWidget;

class LevelWidgetView final : public engine::Component {
 public:
  static constexpr double AvatarPopSeconds = 0.5;

  int level = 0;
  bool locked = false;
  // Authored.
  std::vector<engine::Image*> stars;
  engine::Image* planeNorth = nullptr;
  engine::Image* planeEast = nullptr;
  engine::Image* planeSouth = nullptr;
  engine::Image* planeWest = nullptr;
  std::vector<engine::SpriteRef> redSprites;  // each by orientation: TOP, RIGHT, BOTTOM, LEFT
  std::vector<engine::SpriteRef> blueSprites;
  std::vector<engine::SpriteRef> greenSprites;
  std::vector<engine::SpriteRef> orangeSprites;
  engine::Text* levelNumberText = nullptr;
  LockWidget* lockWidget = nullptr;
  engine::SceneObject* particle = nullptr;
  engine::SceneObject* avatarWidget = nullptr;
  engine::Image* badge = nullptr;
  engine::SpriteRef openBadge;
  engine::SpriteRef currentBadge;
  engine::SpriteRef lockedBadge;
  engine::Text* badgeNumberText = nullptr;
  engine::SceneObject* starSlots = nullptr;
  engine::Image* avatarImage = nullptr;

  // Level widget setup; colour is the module's (0 blue, 1 green, 2 red, 3 orange).
  void Setup(const MapWidget& widget, int level, int stars, bool locked, int colour, bool current);
  void SelectMap();

  bool IsCurrent() const { return current_; }
  // The aircraft image the setup chose.
  engine::Image* Plane() const { return plane_; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 private:
  void ShowStars(int count);
  void ShowPlane(const MapWidget& widget, int colour);
  void ShowFrontier(bool shown);
  void PlayUnlock();
  void ShowAvatarPicture();
  // At the end of this frame, in front of the other levels of its module.
  void MoveToFrontAtEndOfFrame();

  IPlayerDataService* playerDataService_ = nullptr;
  IAssetProvider* assetProvider_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  ICatalogService* catalogService_ = nullptr;
  engine::Image* plane_ = nullptr;
  bool current_ = false;
};
