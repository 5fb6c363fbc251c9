/*
 * Runs the whole game headless, one frame at a time, and records what it signals and plays. SetUp
 * connects the signal journal, starts the host and runs frames until the hub is ready. Engine time
 * moves on through Frame, which lets the backend finish, runs one frame and then compares the
 * audio voices with what they played before. The level helpers are used in order: StartLevel,
 * StartSimulation, RunToEvaluation; the first two fire signals, and all three run frames until the
 * wanted state is active or a frame limit fails the test.
 */
#include "CoreGameFixture.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "backend/EmbeddedBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/log/Log.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/signals/SignalBus.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"
#include "loading/LoadingOverlayProviderProvider.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"

namespace flowtest {
namespace {

namespace fs = std::filesystem;
using UI = AssetCatalogue::UI;

const fs::path BuildContent{OFFBOARD_CONTENT_DIR};

}  // namespace

LinkedContent TestContent(const std::set<std::string>& missingKeys) {
  std::map<std::string, std::string> written{{UI::SwapModeUI, LinkedContent::EmptyScreen("SwapModeUI")},
                                             {UI::SimulationModeUI, LinkedContent::EmptyScreen("SimulationModeUI")},
                                             {UI::EvaluationModeUI, LinkedContent::EmptyScreen("EvaluationModeUI")}};
  for (const char* popUp :
       {UI::ShopPopUp, UI::TutorialOverlay, UI::SettingsPopUp, UI::AbortConfirmationPopUp, UI::TutorialPopUp,
        UI::LevelUpScreen, UI::EnergyPopUp, UI::MapSelectionMenu, UI::SelectLevelPopUp, UI::LockedLevelPopUp}) {
    // Only a pop-up whose file is absent from the build's content gets a placeholder, so a real
    // one takes over as soon as its file exists.
    if (!fs::exists(BuildContent / LinkedContent::FileOf(BuildContent, popUp))) {
      written.emplace(popUp, LinkedContent::EmptyScreen("PopUp"));
    }
  }
  return LinkedContent(BuildContent, written, missingKeys);
}

namespace {
GameOptions Options(const fs::path& dataDirectory, const fs::path& contentDirectory) {
  GameOptions options;
  options.dataDirectory = dataDirectory;
  options.headless = true;
  options.contentDirectory = contentDirectory;
  return options;
}
}  // namespace

// Members are initialised in the order the header declares them: the two directories first, then
// the host that is given their paths, then the references into the host. Moving a declaration
// would break this. Destruction runs the other way, so the host goes before the directories.
CoreGameFixture::CoreGameFixture(std::set<std::string> missingKeys)
    : content(TestContent(missingKeys)),
      host(Options(data.Path(), content.Path())),
      services(host.Services()),
      loop(host.Loop()) {
  engine::Log::SetStderrEnabled(false);
}

CoreGameFixture::~CoreGameFixture() { engine::Log::SetStderrEnabled(true); }

void CoreGameFixture::SetUp() {
  // Connected before the host starts, so the boot's signals are journaled too. A test that wants
  // only later ones notes fired.size() first and passes it on as `from`.
  journal_ = services.Resolve<engine::SignalBus>().Fired().Connect([this](const std::string& name) {
    fired.push_back({name, loop.Time(), loop.FrameCount()});
  });
  // The cast throws if the engine runs on another audio device. The fixture does not own the
  // device.
  device_ = &dynamic_cast<engine::NullAudioDevice&>(services.Resolve<engine::AudioEngine>().Device());
  // One slot for each voice, since NoteSounds indexes by voice number. This must stand before the
  // first Frame.
  voiceSound_.assign(static_cast<size_t>(device_->VoiceCount()), -1);

  host.Start();
  // The boot sets up audio, logs in, waits for the player's data and moves to the hub.
  auto& catalog = services.Resolve<ICatalogService>();
  auto& inventory = services.Resolve<IInventoryService>();
  // The hub alone is not enough: the catalogue must have arrived, and energy too, because entering
  // a level spends it. A fatal failure here keeps the test body from running.
  ASSERT_TRUE(RunUntil(
      [&] {
        return IsActive<HubState>() && !catalog.CatalogItems().empty() &&
               inventory.GetCurrencyValue(CurrencyType::Energy) > 0;
      },
      120));
  // The level-start sounds are loaded ahead, as they are once played, so the
  // timings measure the states and not a first load.
  auto sounds = services.Resolve<engine::IRoutineRunner>().StartRoutine(services.Resolve<IAssetProvider>().LoadAssets(
      {AssetCatalogue::Sounds::SfxNewLevelDing, AssetCatalogue::Sounds::SfxNewLevelSlide,
       AssetCatalogue::Sounds::MusicPlayfield, AssetCatalogue::Sounds::MusicPhase2Loop,
       AssetCatalogue::Sounds::MusicPhase2End}));
  // `sounds` is the local routine handle here and hides the member of that name, which NoteSounds
  // goes on filling.
  ASSERT_TRUE(RunUntil([&] { return !sounds.IsRunning(); }, 60));
}

void CoreGameFixture::WaitForBackend() {
  dynamic_cast<EmbeddedBackend&>(services.Resolve<IBackendClient>()).WaitUntilIdle();
}

void CoreGameFixture::Frame() {
  // An answer of the backend arrives in the frame after its call.
  WaitForBackend();
  host.Loop().RunFrame();
  NoteSounds();
}

void CoreGameFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

// The condition is tested before each frame, so one that already holds costs no frame, and once
// more on return, so the last allowed frame counts. It can be called twice in a row and must have
// no side effects.
bool CoreGameFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !done(); ++i) Frame();
  return done();
}

void CoreGameFixture::NoteSounds() {
  for (int voice = 0; voice < device_->VoiceCount(); ++voice) {
    // An index rather than a pointer, because `sounds` may move its elements when it grows.
    int& playing = voiceSound_[static_cast<size_t>(voice)];
    const auto& state = device_->VoiceState(voice);
    const bool busy = device_->IsBusy(voice) && state.clip;
    if (playing >= 0) {
      SoundEvent& event = sounds[static_cast<size_t>(playing)];
      // The start time tells a restart of the same clip from one that plays on. If a voice began a
      // clip at 1.0 and now reports the same key with 1.5, the first event is closed and a second
      // opened in this pass.
      if (busy && event.started == state.startedAt && event.key == state.clip->Key()) continue;
      // The end is the time of the frame that noticed it, while the start is the device's own.
      event.ended = Now();
      playing = -1;
    }
    if (busy) {
      sounds.push_back({state.clip->Key(), state.startedAt});
      playing = static_cast<int>(sounds.size()) - 1;
    }
  }
}

IGameState* CoreGameFixture::Active() const {
  return const_cast<engine::Container&>(services).Resolve<IGameStateMachine>().ActiveState();
}

double CoreGameFixture::Now() const { return loop.Time(); }

void CoreGameFixture::ArriveAtMap() {
  if (visitedMap_) return;
  // Set before the waits, so later calls return at once and a replay goes straight from the
  // evaluation to the swap state.
  visitedMap_ = true;
  // The boot has brought the game to the hub.
  auto& bus = services.Resolve<ISignalBus>();
  bus.Fire(GameFlowSignals::GotoState::To<MapSelectionState>());
  ASSERT_TRUE(RunUntil([this] { return IsActive<MapSelectionState>(); }, 30));
  // A player taps a level once the map shows, after the loading cover faded.
  auto& overlay = services.Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>();
  ASSERT_TRUE(RunUntil(
      [&] {
        return !dynamic_cast<GenericSystems::LoadingOverlay::LoadingOverlayProviderProvider&>(overlay).IsShowing();
      },
      30));
}

void CoreGameFixture::RequestLevel(int number) {
  auto& bus = services.Resolve<ISignalBus>();
  ArriveAtMap();
  std::ifstream file(content.Path() / ("Assets/Data/Level_" + std::to_string(number) + ".txt"));
  std::stringstream text;
  text << file.rdbuf();
  // A file that cannot be opened also leaves the text empty, and the test fails before a signal is
  // fired.
  ASSERT_FALSE(text.str().empty());
  // Levels count from 1 in file names and from 0 in the signal: level 4 reads Level_4.txt and
  // sends 3.
  bus.Fire(MetaGameSignals::MapSelected(text.str(), number - 1));
  bus.Fire(GameFlowSignals::StartSwapMode{});
  bus.Fire(GameFlowSignals::GotoState::To<CoreGameSwapState>());
}

void CoreGameFixture::StartLevel(int number) {
  RequestLevel(number);
  ASSERT_TRUE(RunUntil([this] { return IsActive<CoreGameSwapState>(); }, 60));
}

void CoreGameFixture::StartSimulation() {
  services.Resolve<ISignalBus>().Fire(GameFlowSignals::StartSimulationMode{});
  // 150 frames are 5 s of engine time, twice the 2.5 s the phase change takes.
  ASSERT_TRUE(RunUntil([this] { return IsActive<CoreGameSimulationState>(); }, 150));
}

void CoreGameFixture::RunToEvaluation() {
  // A level ends within its turns; a turn takes a tick and the views' hold.
  ASSERT_TRUE(RunUntil([this] { return IsActive<CoreGameEvaluationState>(); }, 3000));
}

std::vector<FiredSignal> CoreGameFixture::FiredSince(const std::string& name, size_t from) const {
  std::vector<FiredSignal> found;
  for (size_t i = from; i < fired.size(); ++i) {
    if (fired[i].name == name) found.push_back(fired[i]);
  }
  return found;
}

double CoreGameFixture::FirstFire(const std::string& name, size_t from) const {
  const auto found = FiredSince(name, from);
  return found.empty() ? -1.0 : found.front().time;
}

std::vector<SoundEvent> CoreGameFixture::Sounds(const std::string& key) const {
  std::vector<SoundEvent> found;
  for (const auto& event : sounds) {
    if (event.key == key) found.push_back(event);
  }
  return found;
}

// Runs up to five frames for the answer, so reading the energy moves engine time on. The result is
// 0 when the answer has no "EN" entry and -1 when the backend reports an error.
int CoreGameFixture::BackendEnergy() {
  int energy = -1;
  bool answered = false;
  services.Resolve<IBackendClient>().GetUserInventory(
      {},
      [&](const GetUserInventoryResult& result) {
        energy = result.VirtualCurrency.contains("EN") ? result.VirtualCurrency.at("EN") : 0;
        answered = true;
      },
      [&](const BackendError&) { answered = true; });
  EXPECT_TRUE(RunUntil([&] { return answered; }, 5));
  return energy;
}

}  // namespace flowtest
