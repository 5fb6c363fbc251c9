// ModuleView: one module of the level map ("UI/Map/MapModule.prefab"): a
// background picture with the level widgets of up to one layout on it. The
// map stacks six of them so that the 60 levels form one path.
//
// Setup(index, last):
//   1. `image` shows sprites[index mod n] (n = number of `sprites`); the last
//      module takes that index from `endSprites` instead (wrapped to that
//      list's length, so a single end picture serves any index). `backdrop`,
//      the band behind the picture that fills a window wider than it, shows
//      backdrops[index mod its length], or `endBackdrop` for the last module.
//   2. The layout is mapWidgetsA, B, C or D for index mod 4 = 0, 1, 2, 3.
//   3. The old widgets under `planes` go; the first level is the layout's
//      length times index, and one level widget per layout entry follows,
//      up to level 59: locked as the player data says, current when it is
//      the last level reached (level 59 also with more entries), its stars
//      from the player data, its aircraft in the module's colour (index mod 4).
//   4. Returns the current level's widget, or null.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/LayoutTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "ui/map/MapWidget.h"

namespace engine {
class Image;
}
class IPlayerDataService;
class LevelWidgetView;

class ModuleView final : public engine::Component {
 public:
  static constexpr int LevelCount = 60;

  // Authored.
  std::vector<MapWidget> mapWidgetsA;
  std::vector<MapWidget> mapWidgetsB;
  std::vector<MapWidget> mapWidgetsC;
  std::vector<MapWidget> mapWidgetsD;
  std::shared_ptr<const engine::LayoutTemplate> levelWidget;
  engine::Image* image = nullptr;
  std::vector<engine::SpriteRef> sprites;
  std::vector<engine::SpriteRef> endSprites;
  engine::Image* backdrop = nullptr;
  std::vector<engine::SpriteRef> backdrops;
  engine::SpriteRef endBackdrop;
  engine::SceneObject* planes = nullptr;

  engine::SceneObject* Setup(int index, bool last);

  const std::vector<MapWidget>& Layout(int index) const;
  // The widgets of the last setup, in level order.
  const std::vector<LevelWidgetView*>& Widgets() const { return widgets_; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 private:
  void ShowBackground(int index, bool last);

  IPlayerDataService* playerDataService_ = nullptr;
  engine::Container* container_ = nullptr;
  std::vector<LevelWidgetView*> widgets_;
};
