/*
 * Binds one seat's sprites to one tile: SetupTile sets the glow and picks the seat sprite, and a
 * subscription to the tile's priority event keeps the glow current afterwards. The seat sprite is
 * chosen only in SetupTile, so a change of the seat's entity shows only after another call.
 * OnDestroy ends the subscription.
 */
#include "board/views/PassengerSeatTileView.h"

#include "engine/assets/FieldReader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMapTile.h"

void PassengerSeatTileView::SetupTile(IMapTile& tile, MapWidgetAircraftWidgetColor color) {
  MapTileView::SetupTile(tile, color);
  if (glow) glow->SetActive(tile.IsPriority());
  // A repeated setup of the same tile would otherwise leave two handlers on it.
  if (priorityToken_ != 0) tile.PriorityChanged().Remove(priorityToken_);
  priorityToken_ = tile.PriorityChanged().Add([this](bool isPriority) {
    if (glow && !glow->IsDestroyed()) glow->SetActive(isPriority);
  });
  if (!seat) return;
  const IGridEntity* entity = tile.ActiveEntity();
  // An empty seat, or an entity without values, counts as no key character and gets the aircraft's
  // sprite.
  const bool key = entity && entity->Values() && entity->Values()->IsKeyCharacter;
  auto sprite = key ? PickClamped(seatSprites, static_cast<int>(GetSeatColor()))
                    : PickClamped(baseSeatSprites, static_cast<int>(color));
  // When no sprite comes back, the seat keeps the one it has.
  if (sprite) seat->sprite = std::move(sprite);
}

CharacterDefinition::SeatColor PassengerSeatTileView::SeatColorOf(const std::string& assetId) {
  using SeatColor = CharacterDefinition::SeatColor;
  // The longer names go first because "ExtremeFast" also contains "Fast": tested second, it would
  // come out BLUE.
  if (assetId.find("ExtremeFast") != std::string::npos) return SeatColor::GREEN;
  if (assetId.find("Fast") != std::string::npos) return SeatColor::BLUE;
  if (assetId.find("ExtremeSlow") != std::string::npos) return SeatColor::RED;
  if (assetId.find("Slow") != std::string::npos) return SeatColor::YELLOW;
  return SeatColor::RED;
}

CharacterDefinition::SeatColor PassengerSeatTileView::GetSeatColor() const {
  const IGridEntity* entity = _observedTile ? _observedTile->ActiveEntity() : nullptr;
  return SeatColorOf(entity ? entity->AssetId() : std::string());
}

void PassengerSeatTileView::ReadFields(engine::FieldReader& fields) {
  MapTileView::ReadFields(fields);
  fields.Ref("glow", glow);
  fields.Ref("seat", seat);
  fields.AssetList("seatSprites", seatSprites);
  fields.AssetList("baseSeatSprites", baseSeatSprites);
}

void PassengerSeatTileView::Awake() {
  if (auto* armrest = Object().FindChild("Armrest")) {
    if (auto* renderer = armrest->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
  }
}

void PassengerSeatTileView::OnDestroy() {
  // The handler captures this view, so it must not outlast it on the tile.
  if (_observedTile && priorityToken_ != 0) _observedTile->PriorityChanged().Remove(priorityToken_);
  priorityToken_ = 0;
}
