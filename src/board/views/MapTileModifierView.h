// MapTileModifierView: the picture of a tile modifier (a spilled drink).
// When the modifier wears out it fades over 0.5 s and then asks the board
// to destroy it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/util/Event.h"

class IMapTileModifier;
class ISignalBus;

class MapTileModifierView final : public engine::Component {
 public:
  static constexpr double FadeSeconds = 0.5;

  // Listens to the modifier's durability (until destroyed).
  void SetupTile(IMapTileModifier& modifier, ISignalBus& signalBus);
  IMapTileModifier* Modifier() const { return mapTileModifier; }

 protected:
  void OnDestroy() override;

 private:
  void OnDurabilityChanged(int durability);

  IMapTileModifier* mapTileModifier = nullptr;
  ISignalBus* signalBus = nullptr;
  engine::Event<int>::Token durabilityToken_ = 0;
};
