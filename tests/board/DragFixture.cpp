#include "DragFixture.h"

#include <algorithm>

#include "board/BoardInstaller.h"
#include "board/input/BoardInputBindings.h"
#include "engine/routines/RoutineRunner.h"
#include "flow/assets/AddressedAssetProvider.h"
#include "flow/composition/Installers.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/composition/SimulationBindings.h"
#include "simulation/model/ISwapHistory.h"

namespace dragtest {
namespace {
enum Tag { SoundTag = 1 };
}

nlohmann::json Cell(int x, int y) { return {{"x", x}, {"y", y}}; }

nlohmann::json Passenger(int x, int y, bool key, const char* assetId) {
  return {{"GridPosition", Cell(x, y)},
          {"AssetId", assetId},
          {"Values",
           {{"StandUpPriority", 1.0},
            {"StartWalkPriority", 4},
            {"MovementDelay", 0},
            {"IsKeyCharacter", key},
            {"Color", 0}}}};
}

nlohmann::json SmallCabin(int totalSwaps) {
  nlohmann::json level = {{"Size", Cell(7, 9)}, {"Turns", 30}, {"TotalSwaps", totalSwaps}, {"Required", 1}};
  level["AvailableExits"] = {Cell(3, 8)};
  for (int y = 0; y < 8; ++y) level["GangwayFields"].push_back(Cell(3, y));
  for (int x = 0; x < 7; ++x) {
    if (x != 3) level["WallFields"].push_back(Cell(x, 8));
  }
  level["PredefinedEntities"] = {Passenger(0, 1), Passenger(1, 1), Passenger(2, 1), Passenger(4, 1, true),
                                 Passenger(4, 2)};
  return level;
}

DragFixture::DragFixture() {
  container_.BindInstance<engine::FrameLoop>(loop_);
  SignalInstaller::Install(container_);
  container_.BindSingle<engine::Engine>(
      [](engine::Container& c) { return std::make_unique<engine::Engine>(c.Resolve<engine::FrameLoop>()); });
  container_.BindSingleOnEngineObject<engine::IRoutineRunner, engine::RoutineRunner>(
      "RoutineRunner",
      [](engine::Container& c) { return std::make_unique<engine::RoutineRunner>(c.Resolve<engine::FrameLoop>()); });
  container_.BindSingle<IAssetProvider, AddressedAssetProvider>(
      [](engine::Container& c) { return std::make_unique<AddressedAssetProvider>(c, c.Resolve<engine::Engine>()); });
  container_.BindInstance<IPopUpManager>(popUps);
  SimulationBindings::Install(container_);
  BoardInputBindings::Install(container_);
  BoardInstaller::RegisterComponents();
  container_.Resolve<IGameModel>();
  container_.Resolve<IGridEntityTickManager>();
  container_.Resolve<ISwapHistory>();
  container_.Start();
  perFrame_ = loop_.Add(engine::FramePhase::Update, [this] { container_.Tick(); });
  Bus().Subscribe<UISignals::AudioSfxSignal>(this, SoundTag,
                                             [this](const UISignals::AudioSfxSignal& s) { sounds.push_back(s.sfx); });
}

DragFixture::~DragFixture() {
  Bus().TryUnsubscribe<UISignals::AudioSfxSignal>(this, SoundTag);
  loop_.Remove(perFrame_);
}

void DragFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) loop_.RunFrame();
}

IMap& DragFixture::Select(const nlohmann::json& level, int levelNumber) {
  Bus().Fire(MetaGameSignals::MapSelected(level.dump(), levelNumber));
  EXPECT_NE(Model().ActiveMap(), nullptr);
  Bus().Fire(GameFlowSignals::StartSwapMode{});
  return Map();
}

int DragFixture::SoundsOf(UISignals::AudioSfxSignal::SFX sfx) const {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), sfx));
}

}  // namespace dragtest
