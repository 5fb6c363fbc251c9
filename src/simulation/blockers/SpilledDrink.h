// SpilledDrink: slows every entity placed on its tile by one tick per step,
// for three placements. Placing a blocker wears it down too (a blocker has
// no values to slow).
#pragma once

#include "simulation/blockers/IMapTileModifier.h"

class SpilledDrink final : public IMapTileModifier {
 public:
  static constexpr int InitialDurability = 3;

  const std::string& AssetId() const override { return assetId_; }
  MapTileModifierType Type() const override { return MapTileModifierType::SPILLED_DRINK; }
  void Apply(IGridEntity& entity) override;
  int Durability() const override { return durability_; }
  void SetDurability(int durability) override;
  engine::Event<int>& DurabilityChanged() override { return durabilityChanged_; }

 private:
  std::string assetId_ = "GameElements/SpilledDrink";
  int durability_ = InitialDurability;
  engine::Event<int> durabilityChanged_;
};
