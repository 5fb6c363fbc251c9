/*
 * Test code drives a complete game one frame at a time and reads back what it shows and fires.
 * Game time moves on only through Frames, which Seconds, FramesUntil and Tap use too, so a signal
 * or tap that needs a frame shows no effect until one has run. SetUp has to reach the hub first;
 * then a test writes progress, enters the map and looks at it. EnterMap remembers the new map
 * screen in a field, and Map, Widget and SettleMap rely on it, so they come after EnterMap.
 */
#include "LevelMapFixture.h"

#include <algorithm>

#include "backend/EmbeddedBackend.h"
#include "engine/log/Log.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/ScrollRect.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "ui/map/LevelWidgetView.h"
#include "ui/map/MapSelectionUIPresenter.h"
#include "ui/map/ModuleView.h"

namespace uitest {
namespace {

GameOptions Options(const std::filesystem::path& data) {
  GameOptions options;
  options.dataDirectory = data;
  options.headless = true;
  options.contentDirectory = OFFBOARD_CONTENT_DIR;
  // Seconds since the Unix epoch become ticks and are shifted by the epoch's own tick count, so
  // each run starts at the same instant.
  options.utcStart = 1'715'328'000ll * engine::TicksPerSecond + engine::UnixEpochTicks;
  return options;
}

}  // namespace

// The host is built from the temporary directory's path, so data_ must stay declared before host_.
LevelMapFixture::LevelMapFixture() : host_(Options(data_.Path())) { engine::Log::SetStderrEnabled(false); }

LevelMapFixture::~LevelMapFixture() { engine::Log::SetStderrEnabled(true); }

void LevelMapFixture::SetUp() {
  // Connected before Start, so the journal also holds the signals of the boot.
  journal_ = Resolve<engine::SignalBus>().Fired().Connect([this](const std::string& name) { fired.push_back(name); });
  Bus().Subscribe<MetaGameSignals::MapSelected>(this, 0, [this](const MetaGameSignals::MapSelected& s) {
    selections.push_back({s.MapDefintionJson, s.MapLevel});
  });
  // The boot logs in, waits for the player's data and moves to the hub.
  host_.Start();
  auto& machine = Resolve<IGameStateMachine>();
  auto& playerData = Resolve<IPlayerDataService>();
  auto& catalog = Resolve<ICatalogService>();
  auto& inventory = Resolve<IInventoryService>();
  // A failed ASSERT here makes GoogleTest skip the test body.
  ASSERT_TRUE(FramesUntil([&] {
    return playerData.PlayerData() && !catalog.CatalogItems().empty() &&
           inventory.GetCurrencyValue(CurrencyType::Energy) > 0 && machine.IsActive<HubState>();
  })) << "the game did not reach the hub";
}

::PlayerData& LevelMapFixture::Progress() { return *Resolve<IPlayerDataService>().PlayerData(); }

void LevelMapFixture::Frames(int count) {
  auto* backend = dynamic_cast<EmbeddedBackend*>(&Resolve<IBackendClient>());
  for (int i = 0; i < count; ++i) {
    // Waiting for the worker first makes its answers available to the frame that follows, so
    // results don't depend on thread timing.
    if (backend) backend->WaitUntilIdle();
    host_.Loop().RunFrame();
  }
}

bool LevelMapFixture::FramesUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  // The condition is tested before each frame and once more after the last, so one that already
  // holds costs no frame.
  return done();
}

void LevelMapFixture::SetProgress(std::vector<int> levelStars, int tower, bool levelUnlocked) {
  ::PlayerData& progress = Progress();
  // This writes straight into the live player data and fires nothing; enter the map afterwards to
  // see it.
  progress.LevelStars = std::move(levelStars);
  progress.AirportProgress.tower = tower;
  progress.LevelUnlocked = levelUnlocked;
}

MapSelectionUIPresenter& LevelMapFixture::EnterMap() {
  auto& machine = Resolve<IGameStateMachine>();
  // A fresh map is made on every entry: from the map, go by the hub.
  if (machine.IsActive<MapSelectionState>()) {
    Bus().Fire(GameFlowSignals::GotoState::To<HubState>());
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(FramesUntil([&] { return machine.IsActive<HubState>(); }));
  }
  Bus().Fire(GameFlowSignals::GotoState::To<MapSelectionState>());
  EXPECT_TRUE(FramesUntil([&] { return machine.IsActive<MapSelectionState>(); }));
  map_ = Front<MapSelectionUIPresenter>();
  Frames(1);
  return Map();
}

MapSelectionUIPresenter& LevelMapFixture::Map() {
  EXPECT_NE(map_, nullptr) << "no level map";
  return *map_;
}

LevelWidgetView& LevelMapFixture::Widget(int level) {
  const auto& modules = Map().Modules();
  // Assumes equally full modules: with ten widgets each, level 25 is widget 5 of module 2.
  const int perModule = static_cast<int>(modules.front()->Widgets().size());
  return *modules[static_cast<size_t>(level / perModule)]->Widgets()[static_cast<size_t>(level % perModule)];
}

void LevelMapFixture::SettleMap() { Seconds(MapSelectionUIPresenter::ReCenterSeconds + 0.2); }

engine::Vector2 LevelMapFixture::Middle(const engine::SceneObject& object) {
  engine::Vector2 corners[4];
  object.Rect()->WorldCorners(corners);
  // Corners 0 and 2 are diagonally opposite, so their average is the centre.
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

engine::Vector2 LevelMapFixture::ViewportMiddle() { return Middle(Map().scrollRect->Object()); }

void LevelMapFixture::Tap(const engine::SceneObject& object) {
  const engine::Vector2 point = Middle(object);
  Engine().PushInput(engine::InputEvent::Down(1, point));
  Engine().PushInput(engine::InputEvent::Up(1, point));
  Frames(1);
}

int LevelMapFixture::CountRoots(const std::string& name) {
  int count = 0;
  for (auto* root : Engine().GetScene().Roots()) {
    // A destroyed root can still be listed, so it is left out of the count.
    if (!root->IsDestroyed() && root->Name() == name) ++count;
  }
  return count;
}

bool LevelMapFixture::Fired(const std::string& name) const {
  return std::find(fired.begin(), fired.end(), name) != fired.end();
}

std::vector<std::string> LevelMapFixture::FiredOf(const std::vector<std::string>& names, size_t from) const {
  std::vector<std::string> found;
  // Pass fired.size() taken before an action to see only what it caused; repeats are kept.
  for (size_t i = from; i < fired.size(); ++i) {
    if (std::find(names.begin(), names.end(), fired[i]) != names.end()) found.push_back(fired[i]);
  }
  return found;
}

}  // namespace uitest
