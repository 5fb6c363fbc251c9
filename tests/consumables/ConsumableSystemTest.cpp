// The consumable system in the real game, headless: a level is started from
// the level map, boosters are bought with the starting air coins from the
// embedded backend, and a finger lift is reported on the bus as the touch
// dispatcher or a dragged booster button reports it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoreGameFixture.h"
#include "backend/EmbeddedBackend.h"
#include "backend/IBackendClient.h"
#include "board/views/MapView.h"
#include "consumables/ConsumableSystem.h"
#include "consumables/IConsumableSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "services/CatalogService.h"
#include "services/IInventoryService.h"
#include "signals/Signals.h"
#include "simulation/evaluation/IEvaluationResults.h"
#include "simulation/grid/GridMath.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/model/IGameModel.h"

namespace {

// Level 1: a 7 x 5 cabin, aisle x = 3 from y = 1 to 3, exit (3, 4), walls
// along y = 0 and y = 4; passengers seated on (0, 3) and others.
constexpr int Level = 1;
const CellPosition Passenger{0, 3};
const CellPosition Aisle{3, 2};
const std::string HeadphonesId = "2";
constexpr int HeadphonesPrice = 500;

class ConsumableSystemTest : public flowtest::CoreGameFixture {
 protected:
  void SetUp() override {
    CoreGameFixture::SetUp();
    if (HasFatalFailure()) return;
    applied_ = Bus().Connect<CoreGameSignals::ConsumableItemApplied>(
        [this](const CoreGameSignals::ConsumableItemApplied& s) { applied.push_back(s); });
    cancelled_ = Bus().Connect<CoreGameSignals::CancelConsumableItem>(
        [this](const CoreGameSignals::CancelConsumableItem&) { ++cancels; });
  }

  ISignalBus& Bus() { return services.Resolve<ISignalBus>(); }
  IMap& Map() { return *services.Resolve<IGameModel>().ActiveMap(); }
  IMapTile& Tile(CellPosition cell) { return *Map().GetGridField(cell); }
  ConsumableSystem& System() { return dynamic_cast<ConsumableSystem&>(services.Resolve<IConsumableSystem>()); }

  // The screen position of a cell's centre on the swap phase's board.
  engine::Vector2 ScreenOf(CellPosition cell) {
    MapView* board = ActiveAs<CoreGameSwapState>()->ActiveMapView();
    auto* camera = board->MapCam->GetComponent<engine::Camera>();
    const engine::Vector3 local = GridMath::GridToWorldPosition(static_cast<float>(cell.x), static_cast<float>(cell.y));
    const engine::Vector2 world = board->PassengerStartPosition->TransformPoint({local.x, local.y});
    return camera->WorldToScreen({world.x, world.y, 0.0f});
  }

  // The level's swap phase, counting the signals from its start on (the
  // start of the phase cancels once).
  void Play() {
    StartLevel(Level);
    applied.clear();
    cancels = 0;
  }

  void Lift(engine::Vector2 screen) { Bus().Fire(InputSignals::FingerUp(screen)); }
  // A tap on a booster button: the selection, then the lift of that tap.
  void Select(ConsumableType type) {
    Bus().Fire(CoreGameSignals::SelectConsumableItem(type));
    Lift({0.0f, 0.0f});
  }

  // Buys uses with air coins and lets the inventory load them.
  void Buy(const std::string& itemId, int price, int count) {
    auto& backend = services.Resolve<IBackendClient>();
    for (int i = 0; i < count; ++i) {
      bool answered = false;
      backend.PurchaseItem(
          PurchaseItemRequest{CatalogService::CatalogVersion, itemId, price, "AC", std::nullopt},
          [&](const PurchaseItemResult&) { answered = true; },
          [&](const BackendError& error) {
            ADD_FAILURE() << error.ErrorMessage;
            answered = true;
          });
      ASSERT_TRUE(RunUntil([&] { return answered; }, 5));
    }
    auto& inventory = services.Resolve<IInventoryService>();
    bool loaded = false;
    inventory.LoadInventory([&] { loaded = true; });
    ASSERT_TRUE(RunUntil([&] { return loaded; }, 5));
    ASSERT_EQ(inventory.GetItemRemainingUses(itemId), count);
  }

  // The uses of an item the backend holds now.
  int BackendUses(const std::string& itemId) {
    int uses = 0;
    bool answered = false;
    services.Resolve<IBackendClient>().GetUserInventory(
        {},
        [&](const GetUserInventoryResult& result) {
          for (const auto& item : result.Inventory) {
            if (item.ItemId == itemId) uses += item.RemainingUses.value_or(0);
          }
          answered = true;
        },
        [&](const BackendError&) { answered = true; });
    EXPECT_TRUE(RunUntil([&] { return answered; }, 5));
    return uses;
  }

  std::vector<CoreGameSignals::ConsumableItemApplied> applied;
  int cancels = 0;

 private:
  engine::ScopedConnection applied_;
  engine::ScopedConnection cancelled_;
};

TEST_F(ConsumableSystemTest, ATapOnAPassengerAfterTheSelectingTapAppliesTheBoosterAndTakesOneUse) {
  Buy(HeadphonesId, HeadphonesPrice, 2);
  Play();
  IGridEntity* passenger = Tile(Passenger).ActiveEntity();
  ASSERT_NE(passenger, nullptr);
  const float seated = passenger->Values()->StandUpPriority;

  Select(ConsumableType::HEADPHONES);
  // The lift of the selecting tap was ignored: the booster still waits.
  ASSERT_NE(System().Pending(), nullptr);
  EXPECT_TRUE(System().Ready());
  EXPECT_TRUE(applied.empty());

  Lift(ScreenOf(Passenger));
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].Type, ConsumableType::HEADPHONES);
  EXPECT_EQ(applied[0].Target, &Tile(Passenger));
  EXPECT_EQ(passenger->Values()->StandUpPriority, seated + 1.0f);
  EXPECT_EQ(passenger->PowerUps(), std::vector<ConsumableType>{ConsumableType::HEADPHONES});
  EXPECT_EQ(System().Pending(), nullptr);
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(BackendUses(HeadphonesId), 1);

  // The selection is over: a further lift applies nothing.
  Lift(ScreenOf(Passenger));
  EXPECT_EQ(applied.size(), 1u);
  EXPECT_EQ(passenger->PowerUps().size(), 1u);
}

TEST_F(ConsumableSystemTest, ACellTheBoosterRefusesCancelsAndConsumesNothing) {
  Buy(HeadphonesId, HeadphonesPrice, 1);
  Play();
  Select(ConsumableType::HEADPHONES);

  Lift(ScreenOf(Aisle));
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(System().Pending(), nullptr);
  EXPECT_EQ(BackendUses(HeadphonesId), 1);
  // No longer listening: the passenger is not reached by a later lift.
  Lift(ScreenOf(Passenger));
  EXPECT_TRUE(Tile(Passenger).ActiveEntity()->PowerUps().empty());
}

TEST_F(ConsumableSystemTest, ALiftWhereNothingIsHitCountsAsCellZeroZero) {
  Play();
  const bool wasPriority = Tile({0, 0}).IsPriority();
  Select(ConsumableType::FIELD_PRIORITY);

  Lift({-5000.0f, -5000.0f});
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].Target, &Tile({0, 0}));
  EXPECT_NE(Tile({0, 0}).IsPriority(), wasPriority);
}

TEST_F(ConsumableSystemTest, EveryPhaseStartCancelsTheSelection) {
  Play();
  Select(ConsumableType::HEADPHONES);
  const int before = cancels;
  IGridEntity* passenger = Tile(Passenger).ActiveEntity();

  StartSimulation();
  EXPECT_GT(cancels, before);
  EXPECT_EQ(System().Pending(), nullptr);
  Lift({0.0f, 0.0f});
  Lift({0.0f, 0.0f});
  EXPECT_TRUE(applied.empty());
  EXPECT_TRUE(passenger->PowerUps().empty());

  // Evaluation and swap starts cancel as well, selected or not.
  for (auto fire : {+[](ISignalBus& bus) { bus.Fire(GameFlowSignals::StartEvaluationMode{}); },
                    +[](ISignalBus& bus) { bus.Fire(GameFlowSignals::StartSwapMode{}); }}) {
    Bus().Fire(CoreGameSignals::SelectConsumableItem(ConsumableType::GLUE));
    const int start = cancels;
    fire(Bus());
    EXPECT_EQ(cancels, start + 1);
    EXPECT_EQ(System().Pending(), nullptr);
  }
}

TEST_F(ConsumableSystemTest, AKindWithoutABoosterIsLoggedAndLeavesNothingPending) {
  Play();
  Select(ConsumableType::HEADPHONES);
  engine::CapturingLogSink log;

  for (ConsumableType type : {ConsumableType::EMPTY, static_cast<ConsumableType>(150)}) {
    Bus().Fire(CoreGameSignals::SelectConsumableItem(type));
    EXPECT_EQ(System().Pending(), nullptr);
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "consumable type EMPTY could not be instanciated"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "consumable type 150 could not be instanciated"));
  // The headphones selected before are gone with their finger handler.
  Lift(ScreenOf(Passenger));
  Lift(ScreenOf(Passenger));
  EXPECT_TRUE(applied.empty());
  EXPECT_TRUE(Tile(Passenger).ActiveEntity()->PowerUps().empty());
}

TEST_F(ConsumableSystemTest, AVIPTicketTakesAKeyCharacterOffTheBoardAsDeboarded) {
  Play();
  IMapTile* keyTile = nullptr;
  for (IGridEntity* entity : Map().GetCurrentGridEntities()) {
    if (entity->Values() && entity->Values()->IsKeyCharacter) keyTile = &Tile(entity->GridPosition());
  }
  ASSERT_NE(keyTile, nullptr);
  IGridEntity* key = keyTile->ActiveEntity();
  const CellPosition cell = key->GridPosition();

  Select(ConsumableType::VIP_TICKET);
  Lift(ScreenOf(cell));
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_TRUE(keyTile->IsEmpty());
  const auto& deboarded = Map().DeboardedEntities();
  EXPECT_NE(std::find(deboarded.begin(), deboarded.end(), key), deboarded.end());

  // The evaluation counts it among the key characters that got out.
  std::shared_ptr<IEvaluationResults> results;
  auto shown = Bus().Connect<CoreGameSignals::ShowEvaluation>(
      [&](const CoreGameSignals::ShowEvaluation& s) { results = s.EvaluationResults; });
  StartSimulation();
  RunToEvaluation();
  ASSERT_TRUE(RunUntil([&] { return results != nullptr; }, 60));
  EXPECT_EQ(results->DeboardedCharactersCount(), 1);
  EXPECT_NE(results->Result(), Evaluation::FAILED);
  EXPECT_EQ(results->TotalKeyCharacters(), Map().TotalKeyCharacters());
}

TEST_F(ConsumableSystemTest, AnAppliedBeverageCartKeepsCountingItsTicksInTheSimulation) {
  Play();
  Select(ConsumableType::BEVERAGE_CART);
  Lift(ScreenOf(Aisle));
  ASSERT_EQ(applied.size(), 1u);
  ASSERT_FALSE(Tile(Aisle).IsEmpty());

  // The cart leaves after its ticks only if the system kept it past the application.
  StartSimulation();
  const size_t start = fired.size();
  EXPECT_TRUE(RunUntil([&] { return Tile(Aisle).IsEmpty(); }, 60 * 30));
  EXPECT_GE(FiredSince("CoreGameSignals.SimulationTick", start).size(), 5u);
}

// The effect comes at once and is not waited on: a consumption the backend
// fails is reported as an inventory fault and the booster stays applied.
TEST_F(ConsumableSystemTest, ABoosterWhoseUseTheBackendFailsKeepsItsEffectAndTheFailureIsReported) {
  Buy(HeadphonesId, HeadphonesPrice, 1);
  Play();
  IGridEntity* passenger = Tile(Passenger).ActiveEntity();
  const float seated = passenger->Values()->StandUpPriority;
  std::vector<ConnectionErrorType> reported;
  auto noConnection = Bus().Connect<UISignals::ShowNoConnectionSignal>(
      [&](const UISignals::ShowNoConnectionSignal& s) { reported.push_back(s.Error); });
  engine::CapturingLogSink log;
  dynamic_cast<EmbeddedBackend&>(services.Resolve<IBackendClient>()).SetOffline(true);

  Select(ConsumableType::HEADPHONES);
  Lift(ScreenOf(Passenger));
  ASSERT_EQ(applied.size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return !reported.empty(); }, 30));
  // The consumption first; the player data's upload of the counted use fails after it.
  EXPECT_EQ(reported.front(), ConnectionErrorType::INVENTORY);
  EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(passenger->Values()->StandUpPriority, seated + 1.0f);
  EXPECT_EQ(passenger->PowerUps(), std::vector<ConsumableType>{ConsumableType::HEADPHONES});

  dynamic_cast<EmbeddedBackend&>(services.Resolve<IBackendClient>()).SetOffline(false);
  EXPECT_EQ(BackendUses(HeadphonesId), 1) << "nothing was consumed";
}

}  // namespace
