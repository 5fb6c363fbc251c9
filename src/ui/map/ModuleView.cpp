/*
 * Fills one map module with its pictures and level widgets and reports which widget is the current
 * level. Setup chooses the layout by module index, derives the first level number from the
 * layout's length, and takes stars and locks from the player data service. The template fields and
 * the injection must be in place before it runs; it can run again, since it first removes the
 * widgets of the previous run.
 */
#include "ui/map/ModuleView.h"

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneObject.h"
#include "services/IPlayerDataService.h"
#include "ui/map/LevelWidgetView.h"

namespace {

// Wraps the index to the list's length, so index 4 of 3 sprites gives sprite 1. The empty list is
// handled first because a modulo by zero is undefined.
const engine::SpriteRef* Wrapped(const std::vector<engine::SpriteRef>& sprites, int index) {
  if (sprites.empty()) return nullptr;
  return &sprites[static_cast<size_t>(index) % sprites.size()];
}

}  // namespace

void ModuleView::ReadFields(engine::FieldReader& f) {
  // The check keeps the present list when the template does not have the field.
  if (f.Has("mapWidgetsA")) mapWidgetsA = MapWidget::ReadList(f, "mapWidgetsA");
  if (f.Has("mapWidgetsB")) mapWidgetsB = MapWidget::ReadList(f, "mapWidgetsB");
  if (f.Has("mapWidgetsC")) mapWidgetsC = MapWidget::ReadList(f, "mapWidgetsC");
  if (f.Has("mapWidgetsD")) mapWidgetsD = MapWidget::ReadList(f, "mapWidgetsD");
  f.Asset("levelWidget", levelWidget);
  f.Ref("image", image);
  f.AssetList("sprites", sprites);
  f.AssetList("endSprites", endSprites);
  f.Ref("backdrop", backdrop);
  f.AssetList("backdrops", backdrops);
  f.Asset("endBackdrop", endBackdrop);
  f.Ref("planes", planes);
}

void ModuleView::Inject(engine::Container& container) {
  container_ = &container;
  if (container.IsBound<IPlayerDataService>()) playerDataService_ = &container.Resolve<IPlayerDataService>();
}

const std::vector<MapWidget>& ModuleView::Layout(int index) const {
  switch (index % 4) {
    case 0:
      return mapWidgetsA;
    case 1:
      return mapWidgetsB;
    case 2:
      return mapWidgetsC;
    default:
      return mapWidgetsD;
  }
}

void ModuleView::ShowBackground(int index, bool last) {
  if (image && !sprites.empty()) {
    const int picture = index % static_cast<int>(sprites.size());
    // The last module wraps twice: index 5 with 4 sprites gives picture 1, and a single end sprite
    // then wraps that to 0. An empty endSprites gives null and the image stays as it is.
    const engine::SpriteRef* sprite = last ? Wrapped(endSprites, picture) : &sprites[static_cast<size_t>(picture)];
    if (sprite && *sprite) image->sprite = *sprite;
  }
  if (backdrop) {
    const engine::SpriteRef* sprite = last && endBackdrop ? &endBackdrop : Wrapped(backdrops, index);
    if (sprite && *sprite) backdrop->sprite = *sprite;
  }
}

engine::SceneObject* ModuleView::Setup(int index, bool last) {
  ShowBackground(index, last);
  const std::vector<MapWidget>& layout = Layout(index);
  widgets_.clear();
  if (!planes) return nullptr;
  // The children are copied first, so that destroying them cannot disturb the loop.
  const std::vector<engine::SceneObject*> old = planes->Children();
  for (engine::SceneObject* child : old) child->Destroy();
  if (!levelWidget) return nullptr;

  const ::PlayerData* playerData = playerDataService_ ? playerDataService_->PlayerData() : nullptr;
  const int reached = playerData ? static_cast<int>(playerData->LevelStars.size()) : 0;
  engine::SceneObject* currentLevel = nullptr;
  // With layouts of 10 entries, module 2 starts at level 20. The numbers join up across modules
  // only while the layouts are equally long.
  int level = static_cast<int>(layout.size()) * index;
  for (const MapWidget& entry : layout) {
    if (level >= LevelCount) break;
    engine::SceneObject& copy = levelWidget->Instantiate(GetScene(), planes, container_);
    auto* widget = copy.GetComponent<LevelWidgetView>();
    if (widget) {
      const bool locked = !playerDataService_ || playerDataService_->IsLevelLocked(level);
      // With 13 star entries level 12 is current; with none, no level is. From 60 entries on it is
      // level 59.
      const bool current = level == reached - 1 || (level == LevelCount - 1 && reached >= LevelCount);
      // Without player data reached is 0, so level >= reached holds and playerData is not
      // dereferenced.
      const int stars = locked || level >= reached ? 0 : playerData->LevelStars[static_cast<size_t>(level)];
      widget->Setup(entry, level, stars, locked, index % 4, current);
      widgets_.push_back(widget);
      if (current) currentLevel = &copy;
    }
    copy.SetLocalPosition(entry.widgetPosition);
    // Counts on even when the copy has no LevelWidgetView, so the level number follows the layout
    // entry.
    ++level;
  }
  return currentLevel;
}
