// IConsumableSystem: the service that applies the selected booster to the
// cell under the finger. It works through signals only.
#pragma once

class IConsumableSystem {
 public:
  virtual ~IConsumableSystem() = default;
};
