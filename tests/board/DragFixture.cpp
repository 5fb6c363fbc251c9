/*
 * Builds a headless game for board tests: level texts as JSON, a container bound with the board's
 * services, and a frame loop that the tests advance through Frames. A test selects a level first,
 * which makes the map active; after that Map and EntityAt can be used. Sounds fired on the bus are
 * collected from construction to destruction, and SoundsOf counts them over that whole time.
 */
#include "DragFixture.h"

#include <algorithm>

#include "board/BoardInstaller.h"
#include "board/input/BoardInputBindings.h"
#include "composition/Installers.h"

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
  // The first push_back turns the missing entry into a JSON array. Pushing y = 0 first matters to
  // callers that erase element 0.
  for (int y = 0; y < 8; ++y) level["GangwayFields"].push_back(Cell(3, y));
  for (int x = 0; x < 7; ++x) {
    if (x != 3) level["WallFields"].push_back(Cell(x, 8));
  }
  level["PredefinedEntities"] = {Passenger(0, 1), Passenger(1, 1), Passenger(2, 1), Passenger(4, 1, true),
                                 Passenger(4, 2)};
  return level;
}

void DragFixture::Bind(engine::Container& container, IPopUpManager& popUps) {
  SimulationHost::BindEngineAndAssets(container);
  container.BindInstance<IPopUpManager>(popUps);
  BoardInputBindings::Install(container);
  BoardInstaller::RegisterComponents();
}

// popUps is declared before host_, so it exists when the lambda binds it and outlives the host.
DragFixture::DragFixture() : host_([this](engine::Container& c) { Bind(c, popUps); }) {
  Bus().Subscribe<UISignals::AudioSfxSignal>(this, SoundTag,
                                             [this](const UISignals::AudioSfxSignal& s) { sounds.push_back(s.sfx); });
}

DragFixture::~DragFixture() { Bus().TryUnsubscribe<UISignals::AudioSfxSignal>(this, SoundTag); }

void DragFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) loop_.RunFrame();
}

IMap& DragFixture::Select(const nlohmann::json& level, int levelNumber) {
  Bus().Fire(MetaGameSignals::MapSelected(level.dump(), levelNumber));
  EXPECT_NE(Model().ActiveMap(), nullptr);
  // Fired after the map is active, so the swap phase starts on the chosen level.
  Bus().Fire(GameFlowSignals::StartSwapMode{});
  return Map();
}

int DragFixture::SoundsOf(UISignals::AudioSfxSignal::SFX sfx) const {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), sfx));
}

}  // namespace dragtest
