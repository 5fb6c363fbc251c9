// ViewBoardFixture: the board on a headless engine, composed as the game
// composes it -- the simulation bindings, the real asset provider loading
// the real "GameElements/..." templates, the routine runner and the clock --
// plus helpers to build a level's board and to step frames. The templates
// are read once per test suite (SuiteBoardAssets).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "assets/IAssetProvider.h"
#include "composition/SimulationHost.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/frame/FrameLoop.h"
#include "signals/ISignalBus.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/model/IGameModel.h"

class MapView;
class PassengerGridView;
class TimeProvider;

namespace boardtest {

// Every board element key of the asset catalogue.
std::vector<std::string> GameElementKeys();
// A level text from content/Assets/Data ("Level_5.txt").
std::string LevelText(const std::string& file);

class ViewBoardFixture : public ::testing::Test {
 protected:
  ViewBoardFixture();
  ~ViewBoardFixture() override;
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  engine::Engine& Engine() { return container_.Resolve<engine::Engine>(); }
  engine::Scene& Scene() { return Engine().GetScene(); }
  ISignalBus& Bus() { return container_.Resolve<ISignalBus>(); }
  IGameModel& Model() { return container_.Resolve<IGameModel>(); }
  IAssetProvider& Assets() { return container_.Resolve<IAssetProvider>(); }
  TimeProvider& Clock();
  engine::Container& Services() { return container_; }
  engine::FrameLoop& Loop() { return loop_; }
  IMap& Map() { return *Model().ActiveMap(); }

  void Frames(int count);
  // Selects the level through MapSelected, as the game does.
  IMap& Select(const std::string& levelText, int levelNumber = 0);
  // A board copy, loaded with the active map, after its first frame.
  MapView& BuildBoard();
  // Registers the entities with the tick manager and starts the clock, as
  // the simulation state does; with startClock the clock starts too.
  void BeginSimulation(bool startClock);
  // The passenger view standing for the entity, or nullptr.
  PassengerGridView* ViewOf(const IGridEntity* entity) const;

  MapView* board = nullptr;

 private:
  SimulationHost host_;
  engine::FrameLoop& loop_{host_.Loop()};
  engine::Container& container_{host_.Services()};
};

// The 7 x 9 test cabin: seats everywhere but the aisle x = 3 (y 1 to 7),
// walls on rows 0 and 8 except exits at (3, 8) and, if twoExits, (3, 0).
nlohmann::json Cabin(bool twoExits);
nlohmann::json Passenger(int x, int y, const std::string& assetId, bool key = false, float standUp = 1.0f,
                         int delay = 0);

}  // namespace boardtest
