// The level editor's own edits of a level definition and its history: the
// kind of a cell against what the builder makes of the lists, the counters'
// limits, a new cabin that plays, and undo and redo over the texts.
#include <gtest/gtest.h>

#include "composition/SimulationHost.h"
#include "composition/editor/LevelDocument.h"
#include "composition/editor/LevelEdits.h"
#include "simulation/grid/ExitMapTile.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/PassengerSeatTile.h"
#include "simulation/grid/WallMapTile.h"
#include "simulation/level/IMapLoader.h"
#include "simulation/level/LevelReview.h"
#include "simulation/level/MapConfigJson.h"

namespace {

// Also true for a tile class derived from Tile; a null tile gives false.
template <class Tile>
bool Is(IMap& map, CellPosition cell) {
  return dynamic_cast<Tile*>(map.GetGridField(cell)) != nullptr;
}

TEST(LevelEdits, ANewCabinHasItsAisleAndExitAndPassesTheCheck) {
  SimulationHost host;
  const MapConfig config = LevelEdits::NewCabin(5, 4);
  // The config goes through its JSON text and the map loader, so the checks below see the tiles a
  // level file would produce, not just the lists in the config.
  auto map = host.Services().Resolve<IMapLoader>().LoadFromJson(MapConfigJson::Write(config));
  // A width of 5 puts the aisle in the middle column, x = 2. It fills rows 0 to 2, and the exit
  // closes it on the last row, y = 3.
  for (int y = 0; y < 3; ++y) EXPECT_TRUE(Is<GangwayMapTile>(*map, {2, y})) << y;
  EXPECT_TRUE(Is<ExitMapTile>(*map, {2, 3}));
  EXPECT_TRUE(Is<PassengerSeatTile>(*map, {0, 3}));
  EXPECT_TRUE(LevelReview::Review(config, *map).errors.empty());
  EXPECT_EQ(LevelEdits::NewCabin(99, 0).Size, (CellPosition{24, 2})) << "clamped into the level limits";
}

TEST(LevelEdits, ACellTakesOneKindAndAWallOrExitSendsItsPassengerAway) {
  SimulationHost host;
  struct Case {
    CellPosition cell;
    CellKind kind;
    // The expected return of SetCellKind: false if the cell already has that kind, as (2, 1) is
    // aisle, or lies outside the 5 x 4 cabin, as x = 5 and x = -1 do.
    bool changed;
    // Drops to 0 where the passenger's own cell becomes a wall or an exit. Turning that cell into
    // aisle keeps the passenger, and so does walling up (2, 3), where nobody sits.
    size_t passengersLeft;
  };
  // The cabin's aisle is x = 2 (y 0 to 2), its exit (2, 3); a passenger sits on (0, 1).
  const Case cases[] = {
      {{2, 1}, CellKind::Aisle, false, 1}, {{2, 1}, CellKind::Seat, true, 1},   {{0, 1}, CellKind::Aisle, true, 1},
      {{0, 1}, CellKind::Wall, true, 0},   {{0, 1}, CellKind::Exit, true, 0},   {{2, 3}, CellKind::Wall, true, 1},
      {{5, 0}, CellKind::Wall, false, 1},  {{-1, 0}, CellKind::Seat, false, 1},
  };
  for (const Case& c : cases) {
    // Each case starts from a new cabin, so no edit carries over into the next.
    MapConfig config = LevelEdits::NewCabin(5, 4);
    PassengerConfig passenger;
    passenger.GridPosition = {0, 1};
    passenger.AssetId = "GameElements/FastPassenger1";
    config.PredefinedEntities.push_back(passenger);
    EXPECT_EQ(LevelEdits::SetCellKind(config, c.cell, c.kind), c.changed) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(config.PredefinedEntities.size(), c.passengersLeft) << c.cell.x << "," << c.cell.y;
    // Unchanged cases end here; two of them name cells outside the map, which have no tile to look
    // up.
    if (!c.changed) continue;
    auto map = host.Services().Resolve<IMapLoader>().LoadFromJson(MapConfigJson::Write(config));
    switch (c.kind) {
      case CellKind::Seat:
        EXPECT_TRUE(Is<PassengerSeatTile>(*map, c.cell));
        break;
      case CellKind::Aisle:
        EXPECT_TRUE(Is<GangwayMapTile>(*map, c.cell));
        break;
      case CellKind::Wall:
        EXPECT_TRUE(Is<WallMapTile>(*map, c.cell));
        break;
      case CellKind::Exit:
        EXPECT_TRUE(Is<ExitMapTile>(*map, c.cell));
        break;
    }
  }
}

TEST(LevelEdits, CountersStayInsideTheLevelLimits) {
  MapConfig config = LevelEdits::NewCabin(3, 3);
  EXPECT_FALSE(LevelEdits::Set(config, LevelNumber::TotalSwaps, 1)) << "already 1";
  // Set reports whether the stored value changed, not whether the request was taken as given: -4
  // is clamped to 0, which still differs from 1.
  EXPECT_TRUE(LevelEdits::Set(config, LevelNumber::TotalSwaps, -4));
  EXPECT_EQ(config.TotalSwaps, 0);
  EXPECT_TRUE(LevelEdits::Set(config, LevelNumber::Turns, 20000));
  EXPECT_EQ(config.Turns, 10000);
  EXPECT_EQ(LevelEdits::NumberNamed("Required"), LevelNumber::Required);
  // Names are matched with their case, and an unknown one gives nullopt.
  EXPECT_EQ(LevelEdits::NumberNamed("required"), std::nullopt);
}

TEST(LevelDocument, UndoAndRedoWalkTheTextsAndANewEditDropsTheRedos) {
  LevelDocument document("a");
  EXPECT_FALSE(document.Commit("a")) << "the same text is no edit";
  EXPECT_FALSE(document.CanUndo());
  EXPECT_TRUE(document.Commit("b"));
  EXPECT_TRUE(document.Commit("c"));
  EXPECT_TRUE(document.Modified());
  EXPECT_TRUE(document.Undo());
  EXPECT_TRUE(document.Undo());
  // Two commits allow two undos; a third returns false and leaves the text at "a".
  EXPECT_FALSE(document.Undo());
  EXPECT_EQ(document.Text(), "a");
  EXPECT_FALSE(document.Modified()) << "back at what was opened";
  EXPECT_TRUE(document.Redo());
  EXPECT_EQ(document.Text(), "b");
  // Moves the point Modified compares with from "a" to "b", which is why undoing "d" below ends
  // unmodified.
  document.MarkSaved();
  EXPECT_TRUE(document.Commit("d"));
  EXPECT_FALSE(document.CanRedo()) << "c is gone";
  EXPECT_TRUE(document.Undo());
  EXPECT_EQ(document.Text(), "b");
  EXPECT_FALSE(document.Modified());
}

TEST(LevelDocument, KeepsAtMostItsHistory) {
  LevelDocument document("0");
  // Ten commits more than the history holds, so the ten oldest texts, "0" to "9", fall out and
  // undoing stops at "10".
  for (size_t i = 1; i <= LevelDocument::MaxHistory + 10; ++i) document.Commit(std::to_string(i));
  size_t undos = 0;
  while (document.Undo()) ++undos;
  EXPECT_EQ(undos, LevelDocument::MaxHistory);
  EXPECT_EQ(document.Text(), "10");
}

}  // namespace
