// NoEffect: MOP and STEWARD accept every tile and change nothing; using one
// costs a use and no more.
#pragma once

#include "consumables/IConsumable.h"

class NoEffect final : public IConsumable {
 public:
  explicit NoEffect(ConsumableType type) : type_(type) {}

  bool Apply(IMapTile*) override { return true; }
  ConsumableType Type() const override { return type_; }
  int Duration() const override { return -1; }

 private:
  ConsumableType type_;
};
