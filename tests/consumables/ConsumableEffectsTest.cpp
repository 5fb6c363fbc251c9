// What each booster kind does to the tile it is applied to, on a level the
// game model builds from its text (level 1 of the content), through the
// factory the game composes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "composition/SimulationHost.h"
#include "consumables/ConsumableFactory.h"
#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "simulation/characters/FileCharacterDefinitionSource.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/level/IPassengerFactory.h"
#include "simulation/model/IGameModel.h"

namespace {

using Kinds = std::vector<ConsumableType>;

// Level 1: aisle x = 3 from y = 1 to 3, walls along y = 0, seats (0, 3) and
// (1, 3) taken, (0, 2) free.
const CellPosition Seated{0, 3};
const CellPosition OtherSeated{1, 3};
const CellPosition FreeSeat{0, 2};
const CellPosition Aisle{3, 2};
const CellPosition Wall{0, 0};

// Each test gets its own host with level 1 already loaded, so changes to passengers or tiles do
// not carry over. The helpers look the map up again at each call and so follow a newly selected
// level.
class ConsumableEffectsTest : public ::testing::Test {
 protected:
  ConsumableEffectsTest() {
    std::ifstream file(std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/Level_1.txt");
    std::stringstream text;
    text << file.rdbuf();
    // The model has its map as soon as this returns: the tests run no frames and use ActiveMap
    // straight afterwards. The members are built before this body runs, so the factory is made
    // before the level is selected and gets the model, not a map.
    Bus().Fire(MetaGameSignals::MapSelected(text.str(), 0));
  }

  ISignalBus& Bus() { return host.Services().Resolve<ISignalBus>(); }
  IGameModel& Model() { return host.Services().Resolve<IGameModel>(); }
  IMap& Map() { return *Model().ActiveMap(); }
  IMapTile* Tile(CellPosition cell) { return Map().GetGridField(cell); }
  // Only for cells where an entity stands, as the pointer is not checked. It gives whoever stands
  // there now, so after a replacement it is the new entity.
  IGridEntity& On(CellPosition cell) { return *Tile(cell)->ActiveEntity(); }
  // A reference into the live passenger: the tests write through it to set up a case, and need a
  // copy to compare with later.
  PassengerBalanceValues& Values(CellPosition cell) { return *On(cell).Values(); }
  // True means the booster accepted the tile. The type must be one the factory makes, because the
  // result is used without a null check.
  bool Apply(ConsumableType type, CellPosition cell) { return factory.CreateInstance(type)->Apply(Tile(cell)); }

  // Must stay declared before the factory, which is initialised with references to this host's
  // services.
  SimulationHost host;
  FileCharacterDefinitionSource characterDefinitions{OFFBOARD_CONTENT_DIR};
  ConsumableFactory factory{Bus(), Model(), host.Services().Resolve<IPassengerFactory>(), characterDefinitions,
                            host.Services().Resolve<IGridEntityTickManager>()};
};

TEST_F(ConsumableEffectsTest, TheFactoryMakesEveryKindWithABoosterAndNoneForTheOthers) {
  struct Row {
    ConsumableType type;
    int duration;
  };
  for (const Row& row : std::vector<Row>{{ConsumableType::ENERGY_DRINK, -1},
                                         {ConsumableType::SKATES, 5},
                                         {ConsumableType::HEADPHONES, 5},
                                         {ConsumableType::VIP_TICKET, -1},
                                         {ConsumableType::GLUE, -1},
                                         {ConsumableType::MOP, -1},
                                         {ConsumableType::STEWARD, -1},
                                         {ConsumableType::BEVERAGE_CART, 5},
                                         {ConsumableType::KEY_CHARACTER_TOGGLE, -1},
                                         {ConsumableType::CLEAR_SEAT, -1},
                                         {ConsumableType::FIELD_PRIORITY, -1},
                                         {ConsumableType::SPLIT_GANGWAY, -1},
                                         {ConsumableType::EXTREME_FAST_PASSENGER_1, -1},
                                         {ConsumableType::FAST_PASSENGER_2, -1},
                                         {ConsumableType::SLOW_PASSENGER_3, -1},
                                         {ConsumableType::EXTREME_SLOW_PASSENGER_3, -1}}) {
    auto booster = factory.CreateInstance(row.type);
    // An assertion, not an expectation, since the next lines go through the pointer.
    ASSERT_NE(booster, nullptr) << static_cast<int>(row.type);
    EXPECT_EQ(booster->Type(), row.type);
    EXPECT_EQ(booster->Duration(), row.duration) << static_cast<int>(row.type);
  }
  // Numbers cast to the enum that have no booster, a negative one included, must give null rather
  // than throw.
  for (int value : {-1, 8, 99, 103, 110, 134, 200, 205}) {
    EXPECT_EQ(factory.CreateInstance(static_cast<ConsumableType>(value)), nullptr) << value;
  }
}

TEST_F(ConsumableEffectsTest, SkatesSpeedAPassengerUpOnceAndNotBeyondNoDelay) {
  // Starting at 2 separates the two reasons to refuse: after 2 -> 1 there is still a step left to
  // 0, so the second pair is refused because the passenger already wears skates.
  Values(Seated).MovementDelay = 2;
  EXPECT_TRUE(Apply(ConsumableType::SKATES, Seated));
  EXPECT_EQ(Values(Seated).MovementDelay, 1);
  EXPECT_FALSE(Apply(ConsumableType::SKATES, Seated));
  EXPECT_EQ(Values(Seated).MovementDelay, 1);

  // The other passenger has no skates yet, so here the refusal comes from the delay of 0 alone. A
  // refused booster is not recorded among the power-ups either.
  Values(OtherSeated).MovementDelay = 0;
  EXPECT_FALSE(Apply(ConsumableType::SKATES, OtherSeated));
  EXPECT_TRUE(On(OtherSeated).PowerUps().empty());
}

TEST_F(ConsumableEffectsTest, AnEnergyDrinkStandsAPassengerUpAtOnceUnlessItAlreadyWould) {
  // The drink sets the priority to 0 in one go, 3 -> 0, rather than lowering it by a step.
  Values(Seated).StandUpPriority = 3;
  EXPECT_TRUE(Apply(ConsumableType::ENERGY_DRINK, Seated));
  EXPECT_EQ(Values(Seated).StandUpPriority, 0.0f);

  // At 0 there is nothing left to gain, so the drink is refused and leaves no record.
  Values(OtherSeated).StandUpPriority = 0;
  EXPECT_FALSE(Apply(ConsumableType::ENERGY_DRINK, OtherSeated));
  EXPECT_TRUE(On(OtherSeated).PowerUps().empty());
}

TEST_F(ConsumableEffectsTest, HeadphonesKeepAPassengerSeatedOneTickLongerOnce) {
  // From 0 the first pair gives 1; the second is refused and must not make it 2.
  Values(Seated).StandUpPriority = 0;
  EXPECT_TRUE(Apply(ConsumableType::HEADPHONES, Seated));
  EXPECT_EQ(Values(Seated).StandUpPriority, 1.0f);
  EXPECT_FALSE(Apply(ConsumableType::HEADPHONES, Seated));
  EXPECT_EQ(Values(Seated).StandUpPriority, 1.0f);
}

TEST_F(ConsumableEffectsTest, GlueAndSkatesInEitherOrderCancelOutAndAreBothRecorded) {
  // Each order gets its own passenger, because skates work only once on the same one.
  for (const Kinds& order :
       {Kinds{ConsumableType::GLUE, ConsumableType::SKATES}, Kinds{ConsumableType::SKATES, ConsumableType::GLUE}}) {
    const CellPosition cell = order[0] == ConsumableType::GLUE ? Seated : OtherSeated;
    // Glue first goes 1 -> 2 -> 1, skates first 1 -> 0 -> 1. A start at 0 would not do, as skates
    // are refused there.
    Values(cell).MovementDelay = 1;
    for (ConsumableType type : order) EXPECT_TRUE(Apply(type, cell)) << static_cast<int>(type);
    EXPECT_EQ(Values(cell).MovementDelay, 1);
    // The power-ups are kept in the order they were applied, even though their effects cancel out.
    EXPECT_EQ(On(cell).PowerUps(), order);
  }
}

TEST_F(ConsumableEffectsTest, PassengerBoostersRefuseEveryTileWithoutAPassenger) {
  for (ConsumableType type : {ConsumableType::ENERGY_DRINK, ConsumableType::SKATES, ConsumableType::HEADPHONES,
                              ConsumableType::GLUE, ConsumableType::VIP_TICKET, ConsumableType::KEY_CHARACTER_TOGGLE}) {
    // A seat, an aisle cell and a wall, none with an entity on it: the answer has to be a plain
    // false.
    for (CellPosition cell : {FreeSeat, Aisle, Wall}) {
      EXPECT_FALSE(Apply(type, cell)) << static_cast<int>(type) << " on " << cell.x << "," << cell.y;
    }
  }
}

TEST_F(ConsumableEffectsTest, MopAndStewardAcceptAnyTileAndChangeNothing) {
  // A copy, since Values returns a reference and the check below would otherwise compare the
  // passenger with itself.
  const PassengerBalanceValues before = Values(Seated);
  for (ConsumableType type : {ConsumableType::MOP, ConsumableType::STEWARD}) {
    for (CellPosition cell : {Seated, FreeSeat, Aisle, Wall}) EXPECT_TRUE(Apply(type, cell));
  }
  EXPECT_EQ(Values(Seated), before);
  // Being accepted does not imply being recorded: these two return true and leave no power-up.
  EXPECT_TRUE(On(Seated).PowerUps().empty());
}

TEST_F(ConsumableEffectsTest, TheKeyCharacterToggleFlipsAPassengerButNotTheMapsTotal) {
  // The total is read before the toggle, which changes the passenger's own flag only; code that
  // relies on the total does not see the flip.
  const int total = Map().TotalKeyCharacters();
  const bool wasKey = Values(Seated).IsKeyCharacter;
  EXPECT_TRUE(Apply(ConsumableType::KEY_CHARACTER_TOGGLE, Seated));
  EXPECT_NE(Values(Seated).IsKeyCharacter, wasKey);
  EXPECT_EQ(On(Seated).PowerUps(), Kinds{ConsumableType::KEY_CHARACTER_TOGGLE});
  EXPECT_EQ(Map().TotalKeyCharacters(), total);
}

TEST_F(ConsumableEffectsTest, FieldPriorityTwiceLeavesTheTileAsItWas) {
  IMapTile& tile = *Tile(Aisle);
  const bool priority = tile.IsPriority();
  const int modifier = tile.MovementPriorityModifier();
  EXPECT_TRUE(Apply(ConsumableType::FIELD_PRIORITY, Aisle));
  EXPECT_NE(tile.IsPriority(), priority);
  // The modifier moves with the flag: a tile without priority goes from m to m + 1, one with
  // priority from m to m - 1, and the second use takes that step back.
  EXPECT_EQ(tile.MovementPriorityModifier(), modifier + (priority ? -1 : 1));
  EXPECT_TRUE(Apply(ConsumableType::FIELD_PRIORITY, Aisle));
  EXPECT_EQ(tile.IsPriority(), priority);
  EXPECT_EQ(tile.MovementPriorityModifier(), modifier);
}

TEST_F(ConsumableEffectsTest, ClearSeatEmptiesOnlyAnOccupiedSeat) {
  int refreshes = 0;
  auto refresh = Bus().Connect<MetaGameSignals::RefreshMap>([&](const MetaGameSignals::RefreshMap&) { ++refreshes; });
  for (CellPosition cell : {FreeSeat, Aisle, Wall}) EXPECT_FALSE(Apply(ConsumableType::CLEAR_SEAT, cell));
  // The three refusals must not announce a changed map; the one success below accounts for the
  // single refresh.
  EXPECT_EQ(refreshes, 0);
  EXPECT_TRUE(Apply(ConsumableType::CLEAR_SEAT, Seated));
  EXPECT_TRUE(Tile(Seated)->IsEmpty());
  EXPECT_EQ(refreshes, 1);
}

TEST_F(ConsumableEffectsTest, SplitGangwayMovesTheSplitToAnAisleCellOnly) {
  const CellPosition split = Map().SplitPos();
  for (CellPosition cell : {Seated, FreeSeat, Wall}) EXPECT_FALSE(Apply(ConsumableType::SPLIT_GANGWAY, cell));
  EXPECT_EQ(Map().SplitPos(), split);
  // The target has to differ from the present split, or the last check would pass without a move.
  // If the split is already at (3, 2), the aisle cell (3, 1) is used.
  const CellPosition target = split == Aisle ? CellPosition{3, 1} : Aisle;
  EXPECT_TRUE(Apply(ConsumableType::SPLIT_GANGWAY, target));
  EXPECT_EQ(Map().SplitPos(), target);
}

TEST_F(ConsumableEffectsTest, APassengerToolReplacesWhatStandsOnTheTileWithAnOrdinaryPassengerOfItsKind) {
  int refreshes = 0;
  auto refresh = Bus().Connect<MetaGameSignals::RefreshMap>([&](const MetaGameSignals::RefreshMap&) { ++refreshes; });
  IGridEntity* before = &On(Seated);
  // The old passenger is made a key character to show that the new one does not inherit it: the
  // expected values below hold false.
  before->Values()->IsKeyCharacter = true;
  // The expected values come from the same definitions the factory was given, so a change of
  // balance in the content does not break the test.
  const CharacterDefinition kind = characterDefinitions.Get("Assets/Data/SlowPassenger2");

  EXPECT_TRUE(Apply(ConsumableType::SLOW_PASSENGER_2, Seated));
  IGridEntity& placed = On(Seated);
  EXPECT_NE(&placed, before);
  EXPECT_EQ(placed.AssetId(), "GameElements/SlowPassenger2");
  EXPECT_EQ(placed.GridPosition(), Seated);
  EXPECT_EQ(*placed.Values(), (PassengerBalanceValues{kind.StandUpPriority, kind.StartWalkPriority, kind.MovementDelay,
                                                      false, kind.Color}));
  // Taking the old passenger off and placing the new one together give one refresh, not two.
  EXPECT_EQ(refreshes, 1);
  // The one it replaced is no longer on the board.
  const auto onBoard = Map().GetCurrentGridEntities();
  EXPECT_EQ(std::find(onBoard.begin(), onBoard.end(), before), onBoard.end());

  // On a free aisle cell too.
  EXPECT_TRUE(Apply(ConsumableType::FAST_PASSENGER_1, Aisle));
  EXPECT_EQ(On(Aisle).AssetId(), "GameElements/FastPassenger1");
}

// Used while the simulation runs: the passenger taken off the board must not
// act on. Before the tick manager let go of it, a VIP passenger stood up,
// walked back onto the aisle and deboarded a second time.
TEST_F(ConsumableEffectsTest, APassengerTakenOffTheBoardInTheSimulationActsNoMore) {
  struct Row {
    ConsumableType type;
    int deboarded;  // times the removed passenger is announced as deboarded
  };
  // The VIP ticket itself announces its passenger as deboarded, hence 1, and a second announcement
  // would make it 2. The other two take the passenger away without one.
  for (const Row& row : std::vector<Row>{
           {ConsumableType::VIP_TICKET, 1}, {ConsumableType::CLEAR_SEAT, 0}, {ConsumableType::FAST_PASSENGER_1, 0}}) {
    SCOPED_TRACE(static_cast<int>(row.type));
    std::ifstream file(std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/Level_1.txt");
    std::stringstream text;
    text << file.rdbuf();
    // The level is selected afresh for each row, because the row before has removed the passenger
    // from its seat.
    Bus().Fire(MetaGameSignals::MapSelected(text.str(), 0));
    auto& ticks = host.Services().Resolve<IGridEntityTickManager>();
    // Cleared before the new map's entities are registered, so that a row does not start with
    // those of the one before.
    ticks.Clear();
    for (IGridEntity* entity : Map().GetCurrentGridEntities()) Bus().Fire(CoreGameSignals::RegisterGridEntity(entity));

    // Taken before the booster is applied and used until the end of the row, so the entity has to
    // outlive its place on the board.
    IGridEntity& removed = On(Seated);
    int moves = 0;
    const auto moved = removed.GridPositionChanged().Add([&](CellPosition, bool) { ++moves; });
    int deboarded = 0;
    auto count = Bus().Connect<CoreGameSignals::EntityDeboarded>(
        [&](const CoreGameSignals::EntityDeboarded& s) { deboarded += s.Entity == &removed ? 1 : 0; });

    // One tick first, so that the booster meets a simulation already under way.
    Bus().Fire(CoreGameSignals::SimulationTick{});
    ASSERT_TRUE(Apply(row.type, Seated));
    // Forty more ticks give a passenger that is still being ticked time to stand up, walk and show
    // in the counters.
    for (int tick = 0; tick < 40; ++tick) Bus().Fire(CoreGameSignals::SimulationTick{});

    EXPECT_EQ(moves, 0);
    EXPECT_EQ(deboarded, row.deboarded);
    const auto onBoard = Map().GetCurrentGridEntities();
    EXPECT_EQ(std::find(onBoard.begin(), onBoard.end(), &removed), onBoard.end());
    // The handler holds a reference to this row's counter, so it is taken off before the counter
    // goes out of scope.
    removed.GridPositionChanged().Remove(moved);
  }
}

}  // namespace
