// Views made and destroyed on request: PlaceEntityViewSignal (served from the
// board's first frame on), DestroyEntityViewSignal, the beverage cart that
// fades as it goes, and a worn-out spilled drink.
#include "ViewBoardFixture.h"
#include "assets/AssetCatalogue.h"
#include "board/views/BlockerView.h"
#include "board/views/MapTileModifierView.h"
#include "board/views/MapView.h"
#include "engine/render/SpriteRenderer.h"
#include "signals/Signals.h"
#include "simulation/blockers/BeverageCart.h"
#include "simulation/blockers/IMapTileModifier.h"
#include "simulation/grid/GridMath.h"

using boardtest::Cabin;
using boardtest::Passenger;

namespace {

class MapViewEntityViews : public boardtest::ViewBoardFixture {
 protected:
  IMap& SelectCabin(nlohmann::json passengers = nlohmann::json::array(), nlohmann::json modifiers = nullptr) {
    auto level = Cabin(false);
    level["PredefinedEntities"] = std::move(passengers);
    if (!modifiers.is_null()) level["MapTileModifiers"] = std::move(modifiers);
    return Select(level.dump());
  }
  IGridEntity* EntityAt(int x, int y) { return Map().GetGridField(x, y)->ActiveEntity(); }
  // Frames until `seconds` of engine time passed.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30.0 + 0.5)); }
};

}  // namespace

TEST_F(MapViewEntityViews, RequestsAreServedFromTheBoardsFirstFrame) {
  SelectCabin({Passenger(1, 3, "GameElements/SlowPassenger2")});
  engine::SceneObject* copy = Assets().GetAssetInstance(AssetCatalogue::GameElements::MapView);
  board = copy->GetComponent<MapView>();
  board->Load(Map());
  IGridEntity* entity = EntityAt(1, 3);
  std::vector<engine::SceneObject*> made;
  auto request = [&] {
    Bus().Fire(
        CoreGameSignals::PlaceEntityViewSignal(entity, [&](engine::SceneObject* view) { made.push_back(view); }));
  };
  request();  // same step as the build: nobody listens yet
  EXPECT_TRUE(made.empty());
  Frames(1);
  request();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Parent(), board->PassengerStartPosition);
  EXPECT_EQ(made[0]->Position(), GridMath::GridToWorldPosition(1, 3));
  EXPECT_EQ(made[0]->Name(), "SlowPassenger2");
  EXPECT_EQ(board->EntityViews().size(), 2u);  // the one Load made and the requested one
}

TEST_F(MapViewEntityViews, ADestroyRequestHidesAndDestroysTheView) {
  SelectCabin({Passenger(1, 3, "GameElements/SlowPassenger2"), Passenger(5, 3, "GameElements/FastPassenger1")});
  BuildBoard();
  ASSERT_EQ(board->EntityViews().size(), 2u);
  engine::SceneObject* first = board->EntityViews()[0];
  Bus().Fire(CoreGameSignals::DestroyEntityViewSignal(first));
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_TRUE(first->IsDestroyed());
  Frames(1);
  EXPECT_EQ(board->EntityViews().size(), 1u);
  // A second request for the same object is harmless.
  Bus().Fire(CoreGameSignals::DestroyEntityViewSignal(first));
  Bus().Fire(CoreGameSignals::DestroyEntityViewSignal(nullptr));
  EXPECT_EQ(board->EntityViews().size(), 1u);
}

TEST_F(MapViewEntityViews, ACartAppearsOnRequestAndFadesOutWhenItsTimeIsUp) {
  SelectCabin();
  BuildBoard();
  BeverageCart cart(Bus(), Model());
  ASSERT_TRUE(cart.Apply(Map().GetGridField(3, 4)));
  auto views = board->EntityViews();
  ASSERT_EQ(views.size(), 1u);
  engine::SceneObject* view = views[0];
  ASSERT_NE(view->GetComponent<BlockerView>(), nullptr);
  EXPECT_EQ(view->Position().x, GridMath::GridToWorldPosition(3, 4).x);
  Seconds(1.0);  // rolled in
  EXPECT_EQ(view->Position(), GridMath::GridToWorldPosition(3, 4));
  auto* picture = view->GetComponentInChildren<engine::SpriteRenderer>();
  EXPECT_FLOAT_EQ(picture->color.a, 1.0f);
  for (int tick = 0; tick < BeverageCart::LifetimeTicks; ++tick) Bus().Fire(CoreGameSignals::SimulationTick{});
  // Asked to go: it fades first, then goes.
  EXPECT_FALSE(view->IsDestroyed());
  Seconds(0.25);
  EXPECT_GT(picture->color.a, 0.2f);
  EXPECT_LT(picture->color.a, 0.8f);
  Seconds(0.35);
  EXPECT_TRUE(view->IsDestroyed());
}

TEST_F(MapViewEntityViews, AWornOutDrinkFadesAndIsDestroyed) {
  SelectCabin(nlohmann::json::array(), {{{"GridPosition", {{"x", 3}, {"y", 2}}}, {"Type", 1}}});
  BuildBoard();
  IMapTileModifier* drink = Map().GetGridField(3, 2)->MapTileModifier();
  ASSERT_NE(drink, nullptr);
  engine::SceneObject* cell = board->CellView(3, 2);
  auto* view = cell->GetComponentInChildren<MapTileModifierView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Modifier(), drink);
  engine::SceneObject* object = &view->Object();
  EXPECT_EQ(object->LocalPosition(), engine::Vector3{});
  drink->SetDurability(2);
  Seconds(1.0);
  EXPECT_FALSE(object->IsDestroyed());  // only the last use makes it go
  // Worn out the way the tile wears it: the tile drops (frees) the drink.
  drink->SetDurability(0);
  Map().GetGridField(3, 2)->SetMapTileModifier(nullptr);
  Seconds(0.25);
  auto* picture = object->GetComponentInChildren<engine::SpriteRenderer>();
  EXPECT_GT(picture->color.a, 0.2f);
  EXPECT_LT(picture->color.a, 0.8f);
  Seconds(0.35);
  EXPECT_TRUE(object->IsDestroyed());
  Frames(1);
}

// The map-editing tools change the model in ways no view follows; on
// RefreshMap the whole board is built again from the game model's map, and
// the old views are gone by the end of the frame.
TEST_F(MapViewEntityViews, RefreshMapRebuildsTheBoardFromTheModel) {
  SelectCabin({Passenger(1, 3, "GameElements/SlowPassenger2"), Passenger(5, 3, "GameElements/FastPassenger1")});
  BuildBoard();
  ASSERT_EQ(board->EntityViews().size(), 2u);
  engine::SceneObject* oldCell = board->CellView(1, 3);

  IMapTile* seat = Map().GetGridField(1, 3);
  seat->ActiveEntity()->Unload();
  seat->RemoveEntity();
  Frames(1);
  EXPECT_EQ(board->EntityViews().size(), 2u) << "without the signal the board still shows the passenger";

  Bus().Fire(MetaGameSignals::RefreshMap{});
  ASSERT_EQ(board->EntityViews().size(), 1u);
  EXPECT_EQ(board->EntityViews()[0]->Name(), "FastPassenger1");
  EXPECT_NE(board->CellView(1, 3), oldCell) << "every cell view is made again";
  Frames(1);
  const auto objects = Scene().AllObjects(true);
  const auto named = [&](const std::string& name) {
    return std::count_if(objects.begin(), objects.end(), [&](engine::SceneObject* o) { return o->Name() == name; });
  };
  EXPECT_EQ(named("SlowPassenger2"), 0);
  EXPECT_EQ(named("GridCell1_3"), 1);
  EXPECT_EQ(named("Floor0_3"), 1) << "the carpet is laid once, not once a build";
}
