// AirportBuildingView: one building's picture, one sprite per level (a
// level beyond the list shows the last), with an optional level badge
// ("Lvl. 3"). On the airport tab the building is a button: `OpenUpgrade`
// opens the upgrade pop-up on it.
//
// A badge (`attention`, optional) bobs over a building that has something
// for the player: an upgrade the player may buy now, or a claim that is due.
//
// Template fields: `building` ("HOTEL", "HANGAR", "COFFE_SHOP", "TERMINAL",
// "TOWER"), `image` (default: the Image on this object), `sprites` (by
// level, from 0), `levelText`, `attention` (optional).
#pragma once

#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "signals/values/AirportBuilding.h"

class ISignalBus;

class AirportBuildingView final : public engine::Component {
 public:
  AirportBuilding building = AirportBuilding::HOTEL;

  // The picture of a level: the last one beyond the list, none without any.
  static engine::SpriteRef SpriteFor(const std::vector<engine::SpriteRef>& sprites, int level);

  void SetLevel(int level);
  void SetAttention(bool shown);
  bool HasAttention() const;
  int Level() const { return level_; }
  void OpenUpgrade();
  const std::vector<engine::SpriteRef>& Sprites() const { return sprites; }
  engine::Image* GetImage() const { return image; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  ISignalBus* signalBus_ = nullptr;
  engine::Image* image = nullptr;
  std::vector<engine::SpriteRef> sprites;
  engine::Text* levelText = nullptr;
  engine::SceneObject* attention = nullptr;
  int level_ = 0;
  engine::TweenRef bob_;
  engine::Vector2 attentionRest_;
};
