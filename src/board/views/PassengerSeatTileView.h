// PassengerSeatTileView: a seat cell. Shows the glow while the seat is a
// priority field, and a seat colour: the key character's class colour, or
// the aircraft's base seat colour.
#pragma once

#include <vector>

#include "board/views/MapTileView.h"
#include "engine/util/Event.h"
#include "simulation/characters/CharacterDefinition.h"

class PassengerSeatTileView final : public MapTileView {
 public:
  void SetupTile(IMapTile& tile, MapWidgetAircraftWidgetColor color) override;
  // From the AssetId of the seat's entity: "ExtremeFast" GREEN, "Fast" BLUE,
  // "ExtremeSlow" RED, "Slow" YELLOW, else RED (tested in this order).
  CharacterDefinition::SeatColor GetSeatColor() const;
  static CharacterDefinition::SeatColor SeatColorOf(const std::string& assetId);

  // Authored.
  engine::SceneObject* glow = nullptr;
  engine::SpriteRenderer* seat = nullptr;
  std::vector<engine::SpriteRef> seatSprites;      // by CharacterDefinition::SeatColor
  std::vector<engine::SpriteRef> baseSeatSprites;  // by aircraft colour

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  // The armrest starts hidden; the board shows it where the row ends.
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<bool>::Token priorityToken_ = 0;
};
