// ExitMapTile: a door. Open (cost 0) when built; each door toggle for its
// cell flips it and reports the new state. Listens to toggles only while it
// exists, so the exits of a replaced map stay silent.
#pragma once

#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"
#include "simulation/grid/BaseMapTile.h"

class ExitMapTile final : public BaseMapTile {
 public:
  ExitMapTile(engine::Vector2 gridPosition, ISignalBus& signalBus);
  ~ExitMapTile() override;
  ExitMapTile(const ExitMapTile&) = delete;
  ExitMapTile& operator=(const ExitMapTile&) = delete;

  bool Closed() const { return closed_; }
  void SetClosed(bool closed);

 private:
  void OnToggleDoor(const CoreGameSignals::ToggleDoor& signal);

  ISignalBus& signalBus_;
  bool closed_ = false;
};
