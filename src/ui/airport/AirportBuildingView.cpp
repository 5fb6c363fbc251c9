/*
 * Shows one building by its level and runs its attention badge. SetLevel may come before Awake:
 * the level is kept in `level_` and applied again once the default image has been found. The
 * badge's place is stored in Awake, and each bob starts from it and is reset to it.
 */
#include "ui/airport/AirportBuildingView.h"

#include <string>

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "ui/airport/AirportBuildingNames.h"

// Clamps the level into the list: with 4 sprites, level 6 gives index 3 and level -1 gives index
// 0. The empty check comes first because size() - 1 would wrap around on an empty list.
engine::SpriteRef AirportBuildingView::SpriteFor(const std::vector<engine::SpriteRef>& sprites, int level) {
  if (sprites.empty()) return nullptr;
  const size_t index = level < 0 ? 0 : static_cast<size_t>(level);
  return sprites[std::min(index, sprites.size() - 1)];
}

void AirportBuildingView::ReadFields(engine::FieldReader& fields) {
  std::string name;
  if (fields.Read("building", name)) {
    // An unknown name keeps the building's default.
    if (auto parsed = AirportBuildingNames::FromEnumName(name)) building = *parsed;
  }
  fields.Ref("image", image);
  fields.AssetList("sprites", sprites);
  fields.Ref("levelText", levelText);
  fields.Ref("attention", attention);
}

void AirportBuildingView::Inject(engine::Container& container) { signalBus_ = &container.Resolve<ISignalBus>(); }

void AirportBuildingView::Awake() {
  if (!image) image = Object().GetComponent<engine::Image>();
  SetLevel(level_);
  if (attention && attention->Rect()) attentionRest_ = attention->Rect()->anchoredPosition;
  SetAttention(false);
}

void AirportBuildingView::OnDestroy() {
  if (bob_) bob_->Kill();
}

void AirportBuildingView::SetAttention(bool shown) {
  // Callers may repeat the same state every second; returning here keeps a running bob from
  // starting over.
  if (!attention || attention->ActiveSelf() == shown) return;
  attention->SetActive(shown);
  if (bob_) bob_->Kill();
  bob_ = nullptr;
  if (!attention->Rect()) return;
  attention->Rect()->anchoredPosition = attentionRest_;
  if (!shown) return;
  bob_ = GetEngine().Tweens().MoveAnchored(*attention, attentionRest_ + engine::Vector2{0.0f, 14.0f}, 0.6);
  // Yoyo with endless loops never finishes by itself, so hiding the badge and OnDestroy both kill
  // it.
  bob_->SetEase(engine::Ease::InOutSine).SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Yoyo);
}

bool AirportBuildingView::HasAttention() const { return attention && attention->ActiveSelf(); }

void AirportBuildingView::SetLevel(int level) {
  level_ = level;
  if (image) image->sprite = SpriteFor(sprites, level);
  if (levelText) levelText->SetText("Lvl. " + std::to_string(level));
}

void AirportBuildingView::OpenUpgrade() {
  if (signalBus_)
    signalBus_->Fire(UISignals::ShowAirportUpgradePopUp(std::string(AirportBuildingNames::RequestName(building))));
}
