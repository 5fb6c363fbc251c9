// Building the board from a map: a view of the right kind per cell, armrests,
// floor and seat colours, split-aisle arrows and their turns, exit markers,
// priority glow and the aisle lights.
#include <typeinfo>

#include "ViewBoardFixture.h"
#include "board/passenger/PassengerGridView.h"
#include "board/views/ExitMarkerView.h"
#include "board/views/GangwayTileView.h"
#include "board/views/MapView.h"
#include "board/views/PassengerSeatTileView.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "signals/Signals.h"
#include "simulation/grid/ExitMapTile.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/GridMath.h"
#include "simulation/grid/PassengerSeatTile.h"
#include "simulation/grid/WallMapTile.h"

using boardtest::Cabin;
using boardtest::Passenger;

namespace {

class MapViewBuild : public boardtest::ViewBoardFixture {
 protected:
  // Selects the map but does not build the board. Tests call BuildBoard themselves and can change
  // colours or priority fields in between. The entity list is always replaced, so without an
  // argument the cabin has no predefined passengers.
  IMap& SelectCabin(bool twoExits, nlohmann::json passengers = nlohmann::json::array(), int levelNumber = 0) {
    auto level = Cabin(twoExits);
    level["PredefinedEntities"] = std::move(passengers);
    // The split sits in the aisle at y = 4: from there upwards the cells belong to the exit at (3,
    // 8), below it to the one at (3, 0).
    if (twoExits) level["SplittingGangwayPos"] = {{"x", 3}, {"y", 4}};
    return Select(level.dump(), levelNumber);
  }
  // Gives null both for a missing cell and for a cell whose view is of another kind. Most tests
  // dereference the result directly, so they must ask for the kind that really stands there.
  template <class T>
  T* ViewAt(int x, int y) {
    engine::SceneObject* cell = board->CellView(x, y);
    return cell ? cell->GetComponent<T>() : nullptr;
  }
  GangwayTileView* Aisle(int y) { return ViewAt<GangwayTileView>(3, y); }
  // Reads whether the picture is enabled, not whether the object is active. A cell without an
  // armrest counts as not showing one, but the cell itself must exist.
  bool ArmrestShown(int x, int y) {
    auto* armrest = board->CellView(x, y)->FindChild("Armrest");
    return armrest && armrest->GetComponent<engine::SpriteRenderer>()->Enabled();
  }
  // Returns the first marker for the door, or null if the board has none.
  ExitMarkerView* Marker(DoorControlDoor door) {
    for (auto* marker : board->exitMarkers) {
      if (marker->targetDoor == door) return marker;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(MapViewBuild, EveryCellGetsTheViewOfItsKindAtItsPlace) {
  IMap& map = SelectCabin(true, {Passenger(2, 5, "GameElements/FastPassenger1")});
  BuildBoard();
  for (int x = 0; x < map.SizeX(); ++x) {
    for (int y = 0; y < map.SizeY(); ++y) {
      SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
      engine::SceneObject* cell = board->CellView(x, y);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->Name(), "GridCell" + std::to_string(x) + "_" + std::to_string(y));
      EXPECT_EQ(cell->Parent(), board->GameFieldStartPosition);
      EXPECT_EQ(cell->LocalPosition(), GridMath::GridToWorldPosition(static_cast<float>(x), static_cast<float>(y)));
      IMapTile* tile = map.GetGridField(x, y);
      // Finds the derived seat and aisle views as well, which is why the branches below compare
      // the exact dynamic type with typeid. A cast would accept a seat view where a plain one is
      // expected.
      auto* view = cell->GetComponent<MapTileView>();
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->ObservedTile(), tile);
      EXPECT_EQ(tile->GridPosition(), (engine::Vector2{static_cast<float>(x), static_cast<float>(y)}));
      if (dynamic_cast<PassengerSeatTile*>(tile)) {
        EXPECT_EQ(typeid(*view), typeid(PassengerSeatTileView));
      } else if (dynamic_cast<GangwayMapTile*>(tile)) {
        EXPECT_EQ(typeid(*view), typeid(GangwayTileView));
      } else {
        // Exits and walls carry a plain view with their own picture.
        EXPECT_EQ(typeid(*view), typeid(MapTileView));
        const bool exit = dynamic_cast<ExitMapTile*>(tile) != nullptr;
        EXPECT_TRUE(exit || dynamic_cast<WallMapTile*>(tile));
        // Both sides are truth values. Walls and the exit at y = 8 must show the first picture;
        // for the exit at y = 0 the right side is false, so its picture must be a different one.
        EXPECT_EQ(view->tileRenderer->sprite == view->colorSprites[0], !exit || y != 0);
      }
    }
  }
  // The passenger's view stands on its cell, under the passengers' parent.
  ASSERT_EQ(board->EntityViews().size(), 1u);
  engine::SceneObject* passenger = board->EntityViews()[0];
  EXPECT_EQ(passenger->Parent(), board->PassengerStartPosition);
  EXPECT_EQ(passenger->LocalPosition(), board->CellView(2, 5)->LocalPosition());
  EXPECT_EQ(passenger->GetComponent<PassengerGridView>()->ObservedEntity(), map.GetGridField(2, 5)->ActiveEntity());
  // The board's camera becomes the map's and is centred on the cabin.
  EXPECT_EQ(map.ActiveMapCam(), board->Camera());
  // The cabin has columns 0 to 6 and rows 0 to 8, so its middle cell is (3, 4). With cells 2.5
  // wide and 3.5 high that puts the camera at (7.5, 14).
  EXPECT_FLOAT_EQ(board->Camera()->Position().x, 3 * 2.5f);
  EXPECT_FLOAT_EQ(board->Camera()->Position().y, 4 * 3.5f);
}

TEST_F(MapViewBuild, ArmrestsShowInTheLastColumnAndBesideTheAisle) {
  SelectCabin(false);
  BuildBoard();
  // Only rows 1 to 7 are checked. The armrest belongs to the seat left of the aisle, x = 2, and
  // not to its neighbour on the right, x = 4.
  for (int y = 1; y < 8; ++y) {
    SCOPED_TRACE(y);
    EXPECT_FALSE(ArmrestShown(0, y));
    EXPECT_FALSE(ArmrestShown(1, y));
    EXPECT_TRUE(ArmrestShown(2, y));  // the aisle is at x = 3
    EXPECT_FALSE(ArmrestShown(4, y));
    EXPECT_FALSE(ArmrestShown(5, y));
    EXPECT_TRUE(ArmrestShown(6, y));  // last column
  }
}

TEST_F(MapViewBuild, ColoursBeyondTheArtUseTheLastPicture) {
  IMap& map = SelectCabin(false);
  // A value past the end of the sprite lists. Floor, seats and aisle each have to clamp it to
  // their own last picture instead of reading beyond the list.
  map.SetColor(static_cast<MapWidgetAircraftWidgetColor>(9));
  BuildBoard();
  EXPECT_EQ(board->ground->sprite, board->groundSprites.back());
  auto* seat = ViewAt<PassengerSeatTileView>(0, 3);
  EXPECT_EQ(seat->seat->sprite, seat->baseSeatSprites.back());
  auto* aisle = Aisle(3);
  EXPECT_EQ(aisle->tileRenderer->sprite, aisle->colorSprites.back());
}

TEST_F(MapViewBuild, TheAircraftColourPicksFloorAndSeats) {
  IMap& map = SelectCabin(false);
  map.SetColor(MapWidgetAircraftWidgetColor::RED);
  BuildBoard();
  // RED stands for index 2 in the floor pictures and in the seat pictures alike, so both lists
  // must keep the same colour order.
  EXPECT_EQ(board->ground->sprite, board->groundSprites[2]);
  auto* seat = ViewAt<PassengerSeatTileView>(5, 2);
  EXPECT_EQ(seat->seat->sprite, seat->baseSeatSprites[2]);
}

TEST_F(MapViewBuild, KeyCharactersSeatsShowTheirClassColour) {
  using SeatColor = CharacterDefinition::SeatColor;
  const struct {
    const char* assetId;
    SeatColor expected;
  } cases[] = {{"GameElements/ExtremeSlowPassenger2", SeatColor::RED},
               {"GameElements/SlowPassenger1", SeatColor::YELLOW},
               {"GameElements/ExtremeFastPassenger3", SeatColor::GREEN},
               {"GameElements/FastPassenger2", SeatColor::BLUE}};
  nlohmann::json passengers = nlohmann::json::array();
  // The four key characters sit in column 0, rows 1 to 4, in the order of the table, so case i is
  // found again at (0, 1 + i).
  for (int i = 0; i < 4; ++i) passengers.push_back(Passenger(0, 1 + i, cases[i].assetId, true));
  // Same asset as the last case but not a key character, so only the flag can explain a different
  // seat picture.
  passengers.push_back(Passenger(1, 1, "GameElements/FastPassenger2", false));
  SelectCabin(false, passengers);
  BuildBoard();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].assetId);
    auto* seat = ViewAt<PassengerSeatTileView>(0, 1 + i);
    EXPECT_EQ(seat->GetSeatColor(), cases[i].expected);
    // Key seats take their picture from seatSprites, indexed by the colour's enum value; ordinary
    // seats use the separate list baseSeatSprites, indexed by the aircraft's colour.
    EXPECT_EQ(seat->seat->sprite, seat->seatSprites[static_cast<int>(cases[i].expected)]);
  }
  // An ordinary passenger's seat keeps the aircraft's seat colour.
  auto* plain = ViewAt<PassengerSeatTileView>(1, 1);
  EXPECT_EQ(plain->seat->sprite, plain->baseSeatSprites[0]);
}

// The order matters because "ExtremeFastPassenger1" also contains "FastPassenger": tested the
// other way round it would come out BLUE instead of GREEN. Keys that match no passenger class,
// such as the beverage cart, fall back to RED.
TEST(MapViewSeatColour, AssetKeysAreTestedExtremeFirst) {
  using SeatColor = CharacterDefinition::SeatColor;
  EXPECT_EQ(PassengerSeatTileView::SeatColorOf("GameElements/ExtremeFastPassenger1"), SeatColor::GREEN);
  EXPECT_EQ(PassengerSeatTileView::SeatColorOf("GameElements/FastPassenger1"), SeatColor::BLUE);
  EXPECT_EQ(PassengerSeatTileView::SeatColorOf("GameElements/ExtremeSlowPassenger3"), SeatColor::RED);
  EXPECT_EQ(PassengerSeatTileView::SeatColorOf("GameElements/SlowPassenger3"), SeatColor::YELLOW);
  EXPECT_EQ(PassengerSeatTileView::SeatColorOf("GameElements/BeverageCart"), SeatColor::RED);
  EXPECT_EQ(PassengerSeatTileView::SeatColorOf(""), SeatColor::RED);
}

TEST_F(MapViewBuild, SplitAisleArrowsPointToTheirExitsAndTurnWithTheirDoor) {
  SelectCabin(true);
  BuildBoard();
  // Rows 0 and 8 of the aisle column are the exits here, so the aisle cells run from 1 to 7.
  for (int y = 1; y < 8; ++y) {
    SCOPED_TRACE(y);
    GangwayTileView* aisle = Aisle(y);
    EXPECT_TRUE(aisle->IsSetUp());
    EXPECT_TRUE(aisle->Arrow->ActiveSelf());
    EXPECT_EQ(aisle->RelatedDoor, (y >= 4 ? engine::Vector2{3, 8} : engine::Vector2{3, 0}));
    // Unturned, an arrow points up to the exit at y = 8; the lower cells start turned by 180
    // degrees towards y = 0.
    EXPECT_FLOAT_EQ(aisle->Arrow->LocalRotation(), y >= 4 ? 0.0f : 180.0f);
  }
  // Toggling the upper door turns only the arrows leading to it; again turns them back.
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  // The upper arrows went from 0 to 180 while the lower ones kept their 180, so all seven now read
  // the same. The remainder by 360 is taken because turns may add up: 180 + 180 is 360 and has to
  // count as 0.
  for (int y = 1; y < 8; ++y) EXPECT_FLOAT_EQ(std::fmod(Aisle(y)->Arrow->LocalRotation(), 360.0f), 180.0f) << y;
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 0}, DoorControlDoor::DOWN));
  for (int y = 1; y < 4; ++y) EXPECT_FLOAT_EQ(std::fmod(Aisle(y)->Arrow->LocalRotation(), 360.0f), 0.0f) << y;
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  for (int y = 4; y < 8; ++y) EXPECT_FLOAT_EQ(std::fmod(Aisle(y)->Arrow->LocalRotation(), 360.0f), 0.0f) << y;
  // No open exit: the arrows hide; one open again: they show.
  Bus().Fire(CoreGameSignals::AvailableExitsChanged({}));
  for (int y = 1; y < 8; ++y) EXPECT_FALSE(Aisle(y)->Arrow->ActiveSelf()) << y;
  Bus().Fire(CoreGameSignals::AvailableExitsChanged({{3, 0}}));
  // One open exit is enough to show all the arrows, including those in the upper half whose own
  // door at (3, 8) is not in the list.
  for (int y = 1; y < 8; ++y) EXPECT_TRUE(Aisle(y)->Arrow->ActiveSelf()) << y;
}

TEST_F(MapViewBuild, ASingleExitGivesNoArrowsAndNoSubscriptions) {
  SelectCabin(false);
  BuildBoard();
  // Starts at 0, unlike the test with two exits: without the lower exit that cell is part of the
  // aisle.
  for (int y = 0; y < 8; ++y) {
    EXPECT_FALSE(Aisle(y)->IsSetUp()) << y;
    EXPECT_FALSE(Aisle(y)->Arrow->ActiveSelf()) << y;
  }
  // The same kind of signal shows the arrows in a split aisle. That they stay hidden here shows
  // that these cells do not listen to it.
  Bus().Fire(CoreGameSignals::AvailableExitsChanged({{3, 8}}));
  for (int y = 0; y < 8; ++y) EXPECT_FALSE(Aisle(y)->Arrow->ActiveSelf()) << y;
}

TEST_F(MapViewBuild, ExitMarkersSitAtTheirDoorsAndFollowTheDoorState) {
  SelectCabin(true);
  BuildBoard();
  ExitMarkerView* up = Marker(DoorControlDoor::UP);
  ExitMarkerView* down = Marker(DoorControlDoor::DOWN);
  // Marker may return null, so both are checked before they are used.
  ASSERT_TRUE(up && down);
  EXPECT_TRUE(up->Object().ActiveSelf());
  EXPECT_TRUE(down->Object().ActiveSelf());
  EXPECT_EQ(up->Object().LocalPosition(), GridMath::GridToWorldPosition(3, 8));
  EXPECT_EQ(down->Object().LocalPosition(), GridMath::GridToWorldPosition(3, 0));
  EXPECT_EQ(up->spriteRenderer->sprite, up->openSprite);
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 0}, DoorControlDoor::DOWN));
  EXPECT_EQ(down->spriteRenderer->sprite, down->closedSprite);
  EXPECT_TRUE(down->closedOverlay->ActiveSelf());
  // The other door's marker must ignore the signal; each marker reacts only to its own door.
  EXPECT_EQ(up->spriteRenderer->sprite, up->openSprite);
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 0}, DoorControlDoor::DOWN));
  EXPECT_EQ(down->spriteRenderer->sprite, down->openSprite);
  EXPECT_FALSE(down->closedOverlay->ActiveSelf());
}

TEST_F(MapViewBuild, WithOneExitOnlyItsMarkerShows) {
  SelectCabin(false);
  BuildBoard();
  EXPECT_TRUE(Marker(DoorControlDoor::UP)->Object().ActiveSelf());
  EXPECT_FALSE(Marker(DoorControlDoor::DOWN)->Object().ActiveSelf());
}

TEST_F(MapViewBuild, PrioritySeatsGlowWhileTheyArePriorityFields) {
  IMap& map = SelectCabin(false);
  // Set before the build, so the view has to read the flag when it is made. The changes after the
  // build test the other way, where the view must follow the tile while it exists.
  map.GetGridField(1, 2)->SetIsPriority(true);
  BuildBoard();
  EXPECT_TRUE(ViewAt<PassengerSeatTileView>(1, 2)->glow->ActiveSelf());
  EXPECT_FALSE(ViewAt<PassengerSeatTileView>(1, 3)->glow->ActiveSelf());
  map.GetGridField(1, 3)->SetIsPriority(true);
  map.GetGridField(1, 2)->SetIsPriority(false);
  EXPECT_TRUE(ViewAt<PassengerSeatTileView>(1, 3)->glow->ActiveSelf());
  EXPECT_FALSE(ViewAt<PassengerSeatTileView>(1, 2)->glow->ActiveSelf());
}

TEST_F(MapViewBuild, TheAisleLightsComeOnWhenTheSimulationStarts) {
  SelectCabin(false);
  BuildBoard();
  EXPECT_FALSE(board->gangwayActive->ActiveSelf());
  EXPECT_TRUE(board->gangwayInactive->ActiveSelf());
  // One light per aisle cell.
  EXPECT_EQ(board->gangwayActive->ChildCount(), 8u);
  Bus().Fire(GameFlowSignals::StartSimulationMode{});
  EXPECT_TRUE(board->gangwayActive->ActiveSelf());
  EXPECT_FALSE(board->gangwayInactive->ActiveSelf());
}

TEST_F(MapViewBuild, DestroyingTheBoardEndsItsSubscriptions) {
  // Two exits give the aisle views door subscriptions to end, and the passenger provides an entity
  // for the view request at the end.
  SelectCabin(true, {Passenger(2, 5, "GameElements/FastPassenger1")});
  BuildBoard();
  board->Object().Destroy();
  Frames(1);
  // Nothing of the old board answers any more (it would crash or show up here).
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  Bus().Fire(GameFlowSignals::StartSimulationMode{});
  int served = 0;
  // The map and its entities outlive the board, so the request itself is valid. A board still
  // subscribed would make a view and call back, raising the counter.
  Bus().Fire(CoreGameSignals::PlaceEntityViewSignal(Map().GetGridField(2, 5)->ActiveEntity(),
                                                    [&](engine::SceneObject*) { ++served; }));
  EXPECT_EQ(served, 0);
}
