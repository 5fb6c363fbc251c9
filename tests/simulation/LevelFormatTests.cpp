/*
 * Checks how level JSON becomes a map and how a map is written back. Most tests load text into a
 * map and inspect its tiles and passengers; a few parse only the configuration, and one goes
 * through the MapSelected signal to see what a faulty level does to the active map. Faults surface
 * as LevelDefinitionError, whose message names the field and the reason. Exporting takes the
 * passengers off the map, so everything a test wants to know about them must be read before
 * ToJson.
 */
#include <gtest/gtest.h>

#include "SimulationFixture.h"
#include "engine/log/Log.h"
#include "simulation/grid/ExitMapTile.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/PassengerSeatTile.h"
#include "simulation/grid/WallMapTile.h"
#include "simulation/level/IMapExporter.h"
#include "simulation/level/IMapLoader.h"
#include "simulation/level/LevelDefinitionError.h"
#include "simulation/level/MapConfigJson.h"

using simtest::Cell;
using simtest::Passenger;

class LevelFormatTest : public simtest::SimulationFixture {
 protected:
  // Builds a map the caller owns, without firing MapSelected.
  std::unique_ptr<IMap> Load(const std::string& text) { return Services().Resolve<IMapLoader>().LoadFromJson(text); }
};

TEST_F(LevelFormatTest, SizeAndOneExitBuildSeatsAndAnOpenExit) {
  auto map = Load(R"({"AvailableExits": [{"x": 3, "y": 3}], "Size": {"x": 10, "y": 10}})");
  EXPECT_EQ(map->SizeX(), 10);
  EXPECT_EQ(map->SizeY(), 10);
  EXPECT_EQ(map->GetExits(false), (std::vector<engine::Vector2>{{3, 3}}));
  EXPECT_NE(dynamic_cast<PassengerSeatTile*>(map->GetGridField(0, 0)), nullptr);
  // Cells that no list mentions become seats, which cost 3 to pass.
  EXPECT_EQ(map->GetGridField(0, 0)->CostsToPass(), 3);
  EXPECT_EQ(map->RemainingTurns(), 0);
  EXPECT_EQ(map->UsedSwaps(), 0);
}

TEST_F(LevelFormatTest, SplitCostsOnlyBetweenTwoExitsAboveRowOne) {
  struct Case {
    std::vector<nlohmann::json> exits;
    CellPosition split;
    std::vector<int> splitRows;
  };
  // A split at row 4 makes rows 3 and 4 cost 9000, so the expensive stretch is the named row and
  // the one below it. It takes effect only with exits at both ends, above row 1, and on the aisle
  // column; otherwise every aisle cell keeps its cost of 1.
  const std::vector<Case> cases = {
      {{Cell(3, 0), Cell(3, 8)}, {3, 4}, {3, 4}},
      {{Cell(3, 0), Cell(3, 8)}, {3, 1}, {}},
      {{Cell(3, 8)}, {3, 4}, {}},
      {{Cell(3, 0), Cell(3, 8)}, {2, 4}, {}},  // not on the aisle
  };
  for (const Case& c : cases) {
    nlohmann::json level = {
        {"Size", Cell(7, 9)}, {"AvailableExits", c.exits}, {"SplittingGangwayPos", Cell(c.split.x, c.split.y)}};
    for (int y = 1; y < 8; ++y) level["GangwayFields"].push_back(Cell(3, y));
    auto map = Load(level.dump());
    for (int y = 1; y < 8; ++y) {
      const bool split = std::find(c.splitRows.begin(), c.splitRows.end(), y) != c.splitRows.end();
      EXPECT_EQ(map->GetGridField(3, y)->CostsToPass(), split ? 9000 : 1) << "row " << y;
    }
  }
}

// The bonus of the starting tile is already included after loading: 4 + 1 = 5 on the priority seat
// and 4 + 2 = 6 on the aisle.
TEST_F(LevelFormatTest, PassengersStartWithTheirTileBonus) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PriorityFields"] = {Cell(1, 5)};
  level["PredefinedEntities"] = {Passenger(1, 5, 1, 4, 0), Passenger(3, 2, 1, 4, 0)};
  auto map = Load(level.dump());
  EXPECT_EQ(map->GetGridField(1, 5)->ActiveEntity()->Values()->StartWalkPriority, 5);
  EXPECT_EQ(map->GetGridField(3, 2)->ActiveEntity()->Values()->StartWalkPriority, 6);
  EXPECT_TRUE(map->GetGridField(1, 5)->IsPriority());
}

TEST_F(LevelFormatTest, LaterPassengerAtTheSameCellWins) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(1, 5, 1, 4, 0, true), Passenger(1, 5, 1, 9, 0, false)};
  auto map = Load(level.dump());
  EXPECT_EQ(map->GetCurrentGridEntities().size(), 1u);
  EXPECT_EQ(map->GetGridField(1, 5)->ActiveEntity()->Values()->StartWalkPriority, 9);
  // The replaced passenger was the key character, so it must vanish from the total as well as from
  // the cell.
  EXPECT_EQ(map->TotalKeyCharacters(), 0);
}

TEST_F(LevelFormatTest, SeatsLinkOnlySidewaysAndLinksAreOneWay) {
  auto map = Load(simtest::CabinWithTopExit().dump());
  // The slots are, in order, the cell above (y + 1), to the right (x + 1), below (y - 1) and to
  // the left (x - 1). A seat leaves the first and third empty, so a passenger can only move along
  // the row until it reaches the aisle.
  const auto& seat = map->GetGridField(2, 5)->Neighbours();
  EXPECT_EQ(seat[0], nullptr);
  EXPECT_EQ(seat[1], map->GetGridField(3, 5));
  EXPECT_EQ(seat[2], nullptr);
  EXPECT_EQ(seat[3], map->GetGridField(1, 5));
  const auto& aisle = map->GetGridField(3, 5)->Neighbours();
  EXPECT_EQ(aisle[0], map->GetGridField(3, 6));
  EXPECT_EQ(aisle[1], map->GetGridField(4, 5));
  EXPECT_EQ(aisle[2], map->GetGridField(3, 4));
  EXPECT_EQ(aisle[3], map->GetGridField(2, 5));
  // Edge cells have empty slots outside the grid.
  EXPECT_EQ(map->GetGridField(3, 0)->Neighbours()[2], nullptr);
  EXPECT_EQ(map->GetGridField(0, 0)->Neighbours()[3], nullptr);
}

TEST_F(LevelFormatTest, LaterKindsReplaceEarlierOnes) {
  // Cell (0, 0) is listed as exit and as wall: the wall wins and the exit is gone even from the
  // list that includes closed ones. A priority entry on a wall has no effect, and listing (2, 2)
  // twice adds up to a modifier of 2.
  nlohmann::json level = {{"Size", Cell(3, 3)},
                          {"AvailableExits", {Cell(0, 0)}},
                          {"WallFields", {Cell(0, 0), Cell(1, 1)}},
                          {"PriorityFields", {Cell(1, 1), Cell(2, 2), Cell(2, 2)}}};
  auto map = Load(level.dump());
  EXPECT_NE(dynamic_cast<WallMapTile*>(map->GetGridField(0, 0)), nullptr);
  EXPECT_TRUE(map->GetExits(true).empty());
  EXPECT_FALSE(map->GetGridField(1, 1)->IsPriority());
  EXPECT_EQ(map->GetGridField(2, 2)->MovementPriorityModifier(), 2);
}

TEST_F(LevelFormatTest, FaultsNameTheFieldAndTheReason) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Messages give the path to the value, with list indices counted from 0: the two empty
  // passengers before the faulty one are accepted, so it is number 2. A whole number written as
  // 2.0 passes as an integer and fails only for lying outside the grid, whereas 1.5 is refused for
  // its type. Values beyond 32 or 64 bits must be reported as written, not wrapped:
  // 18446744073709551615 cast to a signed type would turn into -1.
  const std::vector<Case> cases = {
      {R"({"Size": {"x": 7, "y": 9}, "PredefinedEntities": [{}, {}, {"GridPosition": {"x": 9, "y": 4}}]})",
       "PredefinedEntities[2].GridPosition (9, 4) lies outside the 7 x 9 grid"},
      {R"({"Size": {"x": 7, "y": 9}, "AvailableExits": [{"x": -1, "y": 0}]})",
       "AvailableExits[0] (-1, 0) lies outside the 7 x 9 grid"},
      {R"({"Size": {"x": 2, "y": 2}, "PriorityFields": [{"x": 2.0, "y": 0}]})",
       "PriorityFields[0] (2, 0) lies outside the 2 x 2 grid"},
      {R"({"Size": {"x": 2, "y": 2}, "MapTileModifiers": [{"GridPosition": {"x": 1, "y": 1}, "Type": 5}]})",
       "MapTileModifiers[0].Type Unknown MapModifierType: 5"},
      {R"({"Size": {"x": 2, "y": 2}, "TotalSwaps": "two"})", "TotalSwaps must be an integer, not a string"},
      {R"({"Size": {"x": 2, "y": 2}, "PredefinedEntities": [{"Values": {"MovementDelay": 1.5}}]})",
       "PredefinedEntities[0].Values.MovementDelay must be an integer, not a fractional number"},
      {R"({"Size": {"x": 2, "y": 2}, "GangwayFields": {"x": 1}})", "GangwayFields must be a list, not an object"},
      {R"({"Size": {"x": -2, "y": 2}})", "Size (-2, 2) must not be negative"},
      {R"([1, 2])", "must hold one JSON object, not a list"},
      // Beyond a phone screen, or beyond what the run can count without overflowing.
      {R"({"Size": {"x": 1000, "y": 1000}})", "Size (1000, 1000) is too large (at most 24 x 40 cells)"},
      {R"({"Size": {"x": 25, "y": 9}})", "Size (25, 9) is too large (at most 24 x 40 cells)"},
      {R"({"Size": {"x": 7, "y": 41}})", "Size (7, 41) is too large (at most 24 x 40 cells)"},
      {R"({"SpacingX": 1e400})",
       "holds a value that cannot be read: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
      {R"({"Size": {"x": 2, "y": 2}, "PredefinedEntities": [{"Values": {"StartWalkPriority": 2147483647}}]})",
       "PredefinedEntities[0].Values.StartWalkPriority 2147483647 is outside -1000000 to 1000000"},
      {R"({"Size": {"x": 2, "y": 2}, "PredefinedEntities": [{"Values": {"MovementDelay": -2147483648}}]})",
       "PredefinedEntities[0].Values.MovementDelay -2147483648 is outside 0 to 10000"},
      {R"({"Size": {"x": 2, "y": 2}, "PredefinedEntities": [{"Values": {"Color": 99}}]})",
       "PredefinedEntities[0].Values.Color 99 is outside 0 to 3"},
      {R"({"Size": {"x": 2, "y": 2}, "PredefinedEntities": [{"Values": {"StandUpPriority": 1e300}}]})",
       "PredefinedEntities[0].Values.StandUpPriority 1e+300 is outside 0 to 10000"},
      {R"({"Size": {"x": 2, "y": 2}, "PriorityFields": [{"x": 1e20, "y": 0}]})",
       "PriorityFields[0].x 1e+20 is outside -1000000 to 1000000"},
      {R"({"Turns": -1})", "Turns -1 is outside 0 to 10000"},
      {R"({"TotalSwaps": 18446744073709551615})", "TotalSwaps 18446744073709551615 is outside 0 to 10000"},
      {R"({"AvailableExits": [{"x": 18446744073709551615, "y": 0}]})",
       "AvailableExits[0].x 18446744073709551615 does not fit a 32-bit integer"},
      {R"({"RealtimePerTurn": -0.5})", "RealtimePerTurn -0.5 is outside 0 to 10000"},
      {nlohmann::json{{"PriorityFields", std::vector<nlohmann::json>(961, Cell(0, 0))}}.dump(),
       "PriorityFields lists 961 entries, more than the 960 cells of the largest cabin"},
  };
  // The whole message is compared, so any change of wording shows up here, including the JSON
  // parser's own text in the 1e400 case. An exception of another type is not caught and fails the
  // test.
  for (const Case& c : cases) {
    try {
      Load(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const LevelDefinitionError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  // For text that breaks off, only the type of the error is checked.
  EXPECT_THROW(Load("{\"Size\": "), LevelDefinitionError);
}

TEST_F(LevelFormatTest, TheLargestCabinAndTheExtremeValuesLoadAndReadBackTheSame) {
  // Each value sits exactly on its limit: 24 x 40 cells, an exit in the last cell (23, 39), 10000
  // turns, and as many priority entries as the cabin has cells, 24 * 40 = 960.
  nlohmann::json level = {{"Size", Cell(24, 40)}, {"AvailableExits", {Cell(23, 39)}}, {"Turns", 10000}};
  level["PriorityFields"] = std::vector<nlohmann::json>(960, Cell(0, 0));
  level["PredefinedEntities"] = {Passenger(0, 0, 10000, 1000000, 10000), Passenger(1, 0, 0, -1000000, 0)};
  level["PredefinedEntities"][0]["Values"]["Color"] = 3;
  auto map = Load(level.dump());
  EXPECT_EQ(map->SizeX(), 24);
  EXPECT_EQ(map->SizeY(), 40);
  // The bonus of 960 priority entries on top of the highest priority still fits.
  EXPECT_EQ(map->GetGridField(0, 0)->ActiveEntity()->Values()->StartWalkPriority, 1000960);
  const std::string written = Services().Resolve<IMapExporter>().ToJson(*map);
  // nlohmann writes a number that is not finite as null, so this also catches a value lost on the
  // way out.
  EXPECT_EQ(written.find("null"), std::string::npos) << written;
  // The first map has lost its passengers to the export above, so the comparison needs a fresh one
  // loaded from the text.
  EXPECT_EQ(Services().Resolve<IMapExporter>().ToJson(*Load(written)), written);
}

TEST_F(LevelFormatTest, FaultyLevelKeepsThePreviousMapActive) {
  IMap& previous = Select(simtest::CabinWithTopExit(), 2);
  // The sink has to exist before the signal is fired, or the error would be logged unseen. The
  // failure must end in the log and not leave Fire as an exception.
  engine::CapturingLogSink log;
  Bus().Fire(MetaGameSignals::MapSelected(R"({"Size": {"x": 1, "y": 1}, "WallFields": [{"x": 1, "y": 0}]})", 3));
  // Map and level number have to stay together: the number 3 that came with the faulty text must
  // not be taken over either.
  EXPECT_EQ(Model().ActiveMap(), &previous);
  EXPECT_EQ(Model().Level(), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WallFields[0] (1, 0) lies outside the 1 x 1 grid"));
}

TEST_F(LevelFormatTest, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  // A null value counts as absent, so Turns stays 0. The passenger gives no values at all, yet
  // Values can be dereferenced and equals the defaults.
  const MapConfig config = MapConfigJson::Parse(
      R"({"Whatever": 1, "PredefinedEntities": [{"AssetId": "GameElements/SlowPassenger1"}], "Turns": null})");
  EXPECT_EQ(config.Size, (CellPosition{0, 0}));
  EXPECT_EQ(config.Turns, 0);
  ASSERT_EQ(config.PredefinedEntities.size(), 1u);
  EXPECT_EQ(*config.PredefinedEntities[0].Values, PassengerBalanceValues{});
}

TEST_F(LevelFormatTest, WritingAndReadingAgainKeepsTheLevelAndEmptiesTheMap) {
  nlohmann::json level = simtest::CabinWithBothExits();
  // The level fills as many kinds of field as possible, because a field left out here could get
  // lost in writing without any check failing.
  level["SplittingGangwayPos"] = Cell(3, 4);
  level["PriorityFields"] = {Cell(0, 2)};
  level["MapTileModifiers"] = {{{"GridPosition", Cell(3, 6)}, {"Type", 1}}};
  level["PredefinedEntities"] = {Passenger(0, 2, 2.5f, 3, 1, true), Passenger(3, 1, 0.1f, 7, 0),
                                 Passenger(5, 5, 4, 2, 2)};
  level["Required"] = 1;
  level["RealtimePerTurn"] = 0.75;
  auto& exporter = Services().Resolve<IMapExporter>();
  // Map one is used up by the export, so the second has to be built from the written text. Equal
  // texts from both show that repeated saving does not drift.
  auto first = Load(level.dump());
  const std::string written = exporter.ToJson(*first);
  EXPECT_TRUE(first->GetCurrentGridEntities().empty());
  auto second = Load(written);
  EXPECT_EQ(exporter.ToJson(*second), written);

  // Comparing the two texts alone would miss a field dropped by the first export, so the result is
  // also held against the original level.
  const MapConfig original = MapConfigJson::Parse(level.dump());
  const MapConfig roundTrip = MapConfigJson::Parse(written);
  EXPECT_EQ(roundTrip.Size, original.Size);
  EXPECT_EQ(roundTrip.Turns, original.Turns);
  EXPECT_EQ(roundTrip.Required, 1);
  EXPECT_FLOAT_EQ(roundTrip.RealtimePerTurn, 0.75f);
  EXPECT_EQ(roundTrip.GangwayFields.size(), original.GangwayFields.size());
  EXPECT_EQ(roundTrip.WallFields.size(), original.WallFields.size());
  // ASSERT guards the indexed accesses below.
  ASSERT_EQ(roundTrip.PredefinedEntities.size(), 3u);
  // Column by column: (0, 2), (3, 1), (5, 5); values without the tile bonus.
  EXPECT_EQ(roundTrip.PredefinedEntities[0].Values->StartWalkPriority, 3);
  EXPECT_EQ(roundTrip.PredefinedEntities[1].Values->StartWalkPriority, 7);
  EXPECT_FLOAT_EQ(roundTrip.PredefinedEntities[1].Values->StandUpPriority, 0.1f);
  EXPECT_TRUE(roundTrip.PredefinedEntities[0].Values->IsKeyCharacter);
  EXPECT_EQ(roundTrip.MapTileModifiers.size(), 1u);
  EXPECT_EQ(roundTrip.PriorityFields, (std::vector<engine::Vector2>{{0, 2}}));
  // 0.1 has no exact binary form, and the float widened to double would print as
  // 0.10000000149011612. The comma in the search makes sure that no further digits follow.
  EXPECT_NE(written.find("\"StandUpPriority\": 0.1,"), std::string::npos);
}
