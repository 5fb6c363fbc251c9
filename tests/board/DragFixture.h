// DragFixture: the board's services composed as the game composes them --
// signal bus, engine, routine runner, asset provider, the simulation's
// registrations and the touch and drag-and-drop bindings -- on a headless
// frame loop, plus a small cabin and a recorder of the signals that
// drag-and-drop fires.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "composition/SimulationHost.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/frame/FrameLoop.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/model/IGameModel.h"
#include "ui/IPopUpManager.h"

namespace dragtest {

// The pop-up count the drag-and-drop reads; tests open and close pop-ups by hand.
class FakePopUpManager final : public IPopUpManager {
 public:
  bool PopUpOpen() const override { return count > 0; }
  int PopUpCount() const override { return count; }
  int count = 0;
};

nlohmann::json Cell(int x, int y);
// An ordinary or key passenger entry of a level text.
nlohmann::json Passenger(int x, int y, bool key = false, const char* assetId = "GameElements/FastPassenger1");
// A 7 x 9 cabin, aisle x = 3 from y = 0 to 7, an exit at (3, 8), walls
// beside it; ordinary passengers on (0,1) (1,1) (2,1) (4,2), a key
// character on (4,1); every other seat is free.
nlohmann::json SmallCabin(int totalSwaps);

class DragFixture : public ::testing::Test {
 protected:
  DragFixture();
  static void Bind(engine::Container& container, IPopUpManager& popUps);
  ~DragFixture() override;

  ISignalBus& Bus() { return container_.Resolve<ISignalBus>(); }
  IGameModel& Model() { return container_.Resolve<IGameModel>(); }
  IMap& Map() { return *Model().ActiveMap(); }
  engine::Engine& Engine() { return container_.Resolve<engine::Engine>(); }
  engine::Scene& Scene() { return Engine().GetScene(); }
  engine::Container& Services() { return container_; }
  engine::FrameLoop& Loop() { return loop_; }
  void Frames(int count);

  // Selects the level and starts a swap phase, as the game does.
  IMap& Select(const nlohmann::json& level, int levelNumber = 3);
  IGridEntity* EntityAt(int x, int y) { return Map().GetGridField(x, y)->ActiveEntity(); }
  int SoundsOf(UISignals::AudioSfxSignal::SFX sfx) const;

  FakePopUpManager popUps;
  std::vector<UISignals::AudioSfxSignal::SFX> sounds;

 private:
  SimulationHost host_;
  engine::FrameLoop& loop_{host_.Loop()};
  engine::Container& container_{host_.Services()};
};

}  // namespace dragtest
