/*
 * Turns a level's state into what its map widget shows, and opens the matching pop-up when it is
 * tapped. Setup is the entry point: it settles stars, badge, lock, frontier marks and aircraft in
 * one pass, and may be called again with new values. Work that ends later, such as the unlock, the
 * avatar load and the move to the front, holds the scene object and checks that it still exists
 * before touching the view.
 */
#include "ui/map/LevelWidgetView.h"

#include <cstdio>
#include <string>

#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/SceneObject.h"
#include "services/ICatalogService.h"
#include "services/IPlayerDataService.h"
#include "services/ItemCustomData.h"
#include "ui/map/LevelSelectPopUIPresenter.h"
#include "ui/map/LockWidget.h"

namespace {

// Gives null for an unbound service, so the widget also works in a scene that binds only some of
// them; users of the pointers check them first.
template <class T>
T* Optional(engine::Container& container) {
  return container.IsBound<T>() ? &container.Resolve<T>() : nullptr;
}

void SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Level 7 is flight "0008".
std::string FlightNumber(int level) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", level + 1);
  return text;
}

// Holds the widget's object, whose shell outlives a destruction.
engine::Routine MoveToFront(engine::SceneObject* widget) {
  // Waiting for the end of the frame puts the widget in front of siblings that are added or
  // reordered later in the same frame.
  co_await engine::EndOfFrame{};
  if (!widget->IsDestroyed()) widget->SetAsLastSibling();
}

// The key is taken by value because the coroutine outlives the caller's local string.
engine::Routine LoadAvatar(engine::SceneObject* widget, engine::Image* picture, IAssetProvider* assets,
                           std::string key) {
  co_await assets->LoadAsset(key);
  // The picture belongs to the widget, so it may be touched only after this check. A load that
  // failed leaves the old sprite in place.
  if (widget->IsDestroyed() || !assets->IsLoaded(key)) co_return;
  picture->sprite = assets->GetAsset<engine::Sprite>(key);
}

}  // namespace

void LevelWidgetView::ReadFields(engine::FieldReader& f) {
  f.RefList("stars", stars);
  f.Ref("planeNorth", planeNorth);
  f.Ref("planeEast", planeEast);
  f.Ref("planeSouth", planeSouth);
  f.Ref("planeWest", planeWest);
  f.AssetList("redSprites", redSprites);
  f.AssetList("blueSprites", blueSprites);
  f.AssetList("greenSprites", greenSprites);
  f.AssetList("orangeSprites", orangeSprites);
  f.Ref("levelNumberText", levelNumberText);
  f.Ref("lockWidget", lockWidget);
  f.Ref("particle", particle);
  f.Ref("avatarWidget", avatarWidget);
  f.Ref("badge", badge);
  f.Asset("openBadge", openBadge);
  f.Asset("currentBadge", currentBadge);
  f.Asset("lockedBadge", lockedBadge);
  f.Ref("badgeNumberText", badgeNumberText);
  f.Ref("starSlots", starSlots);
  f.Ref("avatarImage", avatarImage);
}

void LevelWidgetView::Inject(engine::Container& container) {
  playerDataService_ = Optional<IPlayerDataService>(container);
  assetProvider_ = Optional<IAssetProvider>(container);
  routineRunner_ = Optional<engine::IRoutineRunner>(container);
  catalogService_ = Optional<ICatalogService>(container);
}

void LevelWidgetView::Setup(const MapWidget& widget, int levelIndex, int starCount, bool isLocked, int colour,
                            bool current) {
  level = levelIndex;
  locked = isLocked;
  current_ = current;
  // Hidden first, because the unlock path does not show the highlight until the lock has gone.
  SetShown(particle, false);
  ShowStars(locked ? 0 : starCount);
  if (badge) {
    // Locked wins over current, so a level that is both gets the locked badge.
    const engine::SpriteRef& look = locked ? lockedBadge : current ? currentBadge : openBadge;
    if (look) badge->sprite = look;
  }

  ::PlayerData* playerData = playerDataService_ ? playerDataService_->PlayerData() : nullptr;
  // The flag concerns only the current level, and only if it is open; other widgets set up while
  // it is raised take the ordinary path.
  if (current && playerData && playerData->LevelUnlocked && !locked) {
    PlayUnlock();
  } else {
    if (lockWidget) lockWidget->ShowLocked(locked);
    if (locked) {
      ShowFrontier(false);
    } else {
      // With levels 0 to 4 open and 5 locked, level 4 finds its successor locked and shows the
      // frontier even if it is not the current one.
      const bool nextLocked = playerDataService_ && playerDataService_->IsLevelLocked(level + 1);
      ShowFrontier(current || nextLocked);
      MoveToFrontAtEndOfFrame();
    }
  }

  ShowPlane(widget, colour);
  if (levelNumberText) levelNumberText->SetText(FlightNumber(level));
  if (badgeNumberText) {
    badgeNumberText->SetText(std::to_string(level + 1));
    // A locked level's number reads as out of reach.
    badgeNumberText->color.a = locked ? 0.55f : 1.0f;
  }
}

// Stars light from the left of the list: a count of 2 shows entries 0 and 1 and hides entry 2. A
// count of 0, which a locked level gets, hides the slots as well.
void LevelWidgetView::ShowStars(int count) {
  for (size_t i = 0; i < stars.size(); ++i) {
    if (stars[i]) stars[i]->Object().SetActive(static_cast<int>(i) < count);
  }
  SetShown(starSlots, count > 0);
}

void LevelWidgetView::ShowFrontier(bool shown) {
  SetShown(particle, shown);
  SetShown(avatarWidget, shown);
  if (shown) ShowAvatarPicture();
}

void LevelWidgetView::PlayUnlock() {
  SetShown(avatarWidget, false);
  // Done at once rather than at the end of the frame, so the neighbours do not cover the lock
  // while it swells.
  Object().SetAsLastSibling();
  engine::SceneObject* self = &Object();
  IPlayerDataService* playerDataService = playerDataService_;
  // Captures the object and the service instead of the view, since the view may be destroyed
  // before the lock has finished.
  auto unlocked = [self, playerDataService] {
    // The lock was carried out of the widget; the widget may be gone.
    if (!self->IsDestroyed()) {
      if (auto* view = self->GetComponent<LevelWidgetView>()) {
        view->ShowFrontier(true);
        if (view->avatarWidget) {
          engine::SceneObject& avatar = *view->avatarWidget;
          // Starts from nothing so the pin grows into view; the tween then brings it to full size.
          avatar.SetLocalScale({0.0f, 0.0f, 1.0f});
          view->GetEngine().Tweens().Scale(avatar, 1.0f, AvatarPopSeconds)->SetEase(engine::Ease::OutBounce);
        }
        view->MoveToFrontAtEndOfFrame();
      }
    }
    // Outside the check above on purpose: the flag has to be cleared even when the widget is gone,
    // or the next Setup of the current level would play the unlock again.
    if (playerDataService && playerDataService->PlayerData()) playerDataService->PlayerData()->LevelUnlocked = false;
  };
  if (lockWidget) {
    lockWidget->Unlock(unlocked);
  } else {
    // Without a lock there is nothing to wait for, so the frontier shows and the flag is cleared
    // immediately.
    unlocked();
  }
}

// Shows the one aircraft image on the side the map asks for and hides the other three, then picks
// its sprite by colour and orientation. If the chosen side has no image, all stay hidden and
// Plane() gives null.
void LevelWidgetView::ShowPlane(const MapWidget& widget, int colour) {
  using Position = MapWidget::AircraftWidgetPosition;
  engine::Image* chosen = nullptr;
  switch (widget.aircraftWidgetPosition) {
    case Position::NORTH:
      chosen = planeNorth;
      break;
    case Position::WEST:
      chosen = planeWest;
      break;
    case Position::SOUTH:
      chosen = planeSouth;
      break;
    case Position::EAST:
      chosen = planeEast;
      break;
  }
  for (engine::Image* plane : {planeNorth, planeWest, planeSouth, planeEast}) {
    if (plane) plane->Object().SetActive(plane == chosen);
  }
  plane_ = chosen;
  if (!chosen) return;
  const std::vector<engine::SpriteRef>* set = nullptr;
  switch (colour) {
    case 0:
      set = &blueSprites;
      break;
    case 1:
      set = &greenSprites;
      break;
    case 2:
      set = &redSprites;
      break;
    case 3:
      set = &orangeSprites;
      break;
    default:
      break;
  }
  const auto index = static_cast<size_t>(widget.aircraftWidgetOrientation);
  // Colour 2 with orientation value 1 takes redSprites[1]. An unknown colour, an index past the
  // list or an empty entry keeps the sprite the image already has.
  if (set && index < set->size() && (*set)[index]) chosen->sprite = (*set)[index];
}

// Follows the player's avatar id to its catalogue item and from there to the sprite key in the
// item's custom data. If any link is missing, the picture stays as it was.
void LevelWidgetView::ShowAvatarPicture() {
  if (!avatarImage || !playerDataService_ || !catalogService_ || !assetProvider_ || !routineRunner_) return;
  const auto& avatar = playerDataService_->PlayerAvatar();
  if (!avatar || avatar->empty()) return;
  const CatalogItem* item = catalogService_->GetCatalogItembyId(*avatar);
  if (!item) return;
  const std::string sprite = ItemCustomData::Of(*item).sprite;
  if (sprite.empty()) return;
  routineRunner_->StartRoutine(LoadAvatar(&Object(), avatarImage, assetProvider_, sprite));
}

void LevelWidgetView::MoveToFrontAtEndOfFrame() {
  if (routineRunner_) routineRunner_->StartRoutine(MoveToFront(&Object()));
}

void LevelWidgetView::SelectMap() {
  if (!assetProvider_) return;
  // The choice follows the locked state given to the last Setup. Both pop-ups are filled through
  // the same presenter, which copes with the parts one of them lacks.
  const char* key = locked ? AssetCatalogue::UI::LockedLevelPopUp : AssetCatalogue::UI::SelectLevelPopUp;
  engine::SceneObject* popUp = assetProvider_->GetAssetInstance(key);
  popUp->SetAsLastSibling();
  if (auto* presenter = popUp->GetComponent<LevelSelectPopUIPresenter>()) presenter->Setup(level);
}
