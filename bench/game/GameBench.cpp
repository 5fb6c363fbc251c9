// The whole game headless on a fresh data directory and the embedded
// backend, drawn by the SDL renderer offscreen (540 x 960) in software: the
// boot to a hub the player can touch, the hub's frames while a tab change
// runs, the map's frames while a finger scrolls it, and the peak memory of
// a run of the built game that visits every screen. Frame times are the
// main thread's CPU time: on a busy machine wall time mostly measures the
// other processes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "composition/GameHost.h"
#include "engine/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "loading/LoadingOverlayProviderProvider.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "signals/values/GameStateTypes.h"
#include "ui/airport/AirportUpgradePopUIPresenter.h"

namespace {

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A fresh directory under the system's temporary one, removed at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "offboard-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// One run of the game as `offboard --headless` composes it, a fresh player.
struct Game {
  ScratchDirectory data;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<engine::SdlRenderBackend> renderer;

  Game() {
    GameOptions options;
    options.dataDirectory = data.Path();
    options.headless = true;
    options.contentDirectory = OFFBOARD_CONTENT_DIR;
    host = std::make_unique<GameHost>(options);
    auto& engine = Engine();
    renderer =
        engine::SdlRenderBackend::CreateOffscreen(540, 960, {engine.Options().fontFile, engine.Options().boldFontFile});
    if (renderer) engine.SetRenderBackend(renderer.get());
    host->Start();
  }
  ~Game() {
    Engine().SetRenderBackend(nullptr);
    host.reset();
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::Engine& Engine() { return host->Services().Resolve<engine::Engine>(); }
  ISignalBus& Bus() { return host->Services().Resolve<ISignalBus>(); }
  void Frame() { host->Loop().RunFrame(); }

  // The state is active and the loading overlay has gone: the screen takes touches.
  bool Interactive(bool map) {
    auto& states = host->Services().Resolve<IGameStateMachine>();
    const auto& types = host->Services().Resolve<GameStateTypes>();
    auto& overlay = dynamic_cast<GenericSystems::LoadingOverlay::LoadingOverlayProviderProvider&>(
        host->Services().Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>());
    return states.IsActive(map ? types.mapSelectionState : types.hubState) && !overlay.IsShowing();
  }

  // Frames until the screen takes touches; -1 when it did not within the limit.
  int RunUntilInteractive(bool map, int limit = 900) {
    for (int frames = 0; frames < limit; ++frames) {
      if (Interactive(map)) return frames;
      Frame();
    }
    return -1;
  }
};

// Main-thread CPU time per frame over a stretch of frames.
struct FrameTimes {
  double total = 0.0;
  double longest = 0.0;
  int frames = 0;
  template <class Each>
  void Run(Game& game, int count, Each each) {
    for (int i = 0; i < count; ++i) {
      each(i);
      const double start = ThreadMilliseconds();
      game.Frame();
      const double spent = ThreadMilliseconds() - start;
      total += spent;
      longest = std::max(longest, spent);
      ++frames;
    }
  }
  void Report(benchmark::State& state) const {
    state.counters["meanFrameCpu_ms"] = frames ? total / frames : 0.0;
    state.counters["longestFrameCpu_ms"] = longest;
    state.counters["frames"] = frames;
  }
};

// From start-up to the hub taking touches: the boot (login and the
// player's data on the embedded backend), the hub's keys and its first
// frames. CPU time is the main thread's; frames the game's.
void BM_BootToInteractiveHub(benchmark::State& state) {
  int frames = 0;
  double cpu = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>();
    if (!game->renderer) {
      state.SkipWithError("no software renderer");
      return;
    }
    state.ResumeTiming();
    const double start = ThreadMilliseconds();
    frames = game->RunUntilInteractive(false);
    cpu = ThreadMilliseconds() - start;
    state.PauseTiming();
    if (frames < 0) {
      state.SkipWithError("the hub did not come");
      return;
    }
    game.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["mainThreadCpu_ms"] = cpu;
}
BENCHMARK(BM_BootToInteractiveHub)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The hub with a tab change always running: every 15 frames (the change
// slides or fades for 0.5 s) the next of the five tabs is opened.
void BM_HubFramesDuringTabChanges(benchmark::State& state) {
  Game game;
  if (!game.renderer || game.RunUntilInteractive(false) < 0) {
    state.SkipWithError("no software renderer, or the hub did not come");
    return;
  }
  const HubMenuTab order[] = {HubMenuTab::SHOP, HubMenuTab::LEADERBOARD, HubMenuTab::INVENTORY,
                              HubMenuTab::ACHIEVEMENTS, HubMenuTab::AIRPORT};
  FrameTimes times;
  int next = 0;
  for (auto _ : state) {
    times.Run(game, 150, [&](int i) {
      if (i % 15 == 0) game.Bus().Fire(UISignals::OpenPanel(order[next++ % 5], StoreId::GemStore));
    });
  }
  times.Report(state);
}
BENCHMARK(BM_HubFramesDuringTabChanges)->Unit(benchmark::kMillisecond)->Iterations(4);

// The airport tab as the hub opens on it, idle and then with its upgrade
// pop-up opening and closing on each building in turn (every 60 frames:
// the slide in, the claim button's ticking, the close).
void BM_AirportTabFrames(benchmark::State& state) {
  Game game;
  if (!game.renderer || game.RunUntilInteractive(false) < 0) {
    state.SkipWithError("no software renderer, or the hub did not come");
    return;
  }
  for (int i = 0; i < 30; ++i) game.Frame();  // the tab's fade-in
  const char* buildings[] = {"tower", "terminal", "hotel", "hangar", "coffeeShop"};
  FrameTimes idle;
  FrameTimes popUps;
  int next = 0;
  for (auto _ : state) {
    idle.Run(game, 60, [](int) {});
    popUps.Run(game, 300, [&](int i) {
      if (i % 60 == 0) game.Bus().Fire(UISignals::ShowAirportUpgradePopUp(buildings[next++ % 5]));
      if (i % 60 == 45) {
        for (auto* root : game.Engine().GetScene().Roots()) {
          if (auto* popUp = root->IsDestroyed() ? nullptr : root->GetComponent<AirportUpgradePopUIPresenter>())
            popUp->Close();
        }
      }
    });
  }
  idle.Report(state);
  state.counters["popUpMeanFrameCpu_ms"] = popUps.frames ? popUps.total / popUps.frames : 0.0;
  state.counters["popUpLongestFrameCpu_ms"] = popUps.longest;
}
BENCHMARK(BM_AirportTabFrames)->Unit(benchmark::kMillisecond)->Iterations(4);

// The leaderboard tab with a full board (the player and 19 others, made as
// an operator makes them): its frames while the board is reloaded every 30
// frames (each reload replaces the rows and scrolls to the middle) and the
// list switched between the world and the friends every 90.
void BM_LeaderboardTabFrames(benchmark::State& state) {
  Game game;
  if (!game.renderer || game.RunUntilInteractive(false) < 0) {
    state.SkipWithError("no software renderer, or the hub did not come");
    return;
  }
  {
    const BackendContent content =
        BackendContent::LoadFromDirectory(std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Backend");
    SqliteBackendStorage storage(game.data.Path() / "backend.sqlite");
    const engine::SystemUtcClock clock;
    const ReceiptSigner receipts("bench-receipt-key");
    BackendRules rules(storage, content, clock, receipts);
    for (int i = 0; i < 19; ++i) {
      const std::string id = "crew-" + std::to_string(i);
      rules.OperatorCreatePlayer(id, "Crew member " + std::to_string(i));
      rules.OperatorSetStars(id, 5 * i);
    }
  }
  game.Bus().Fire(UISignals::OpenPanel(HubMenuTab::LEADERBOARD, StoreId::GemStore));
  for (int i = 0; i < 30; ++i) game.Frame();  // its fade-in and first board
  FrameTimes times;
  int list = 0;
  for (auto _ : state) {
    times.Run(game, 180, [&](int i) {
      if (i % 90 == 0) {
        // The tab's toggles are the way the player switches lists.
        auto* tab = game.Engine().GetScene().Find("HubMenu/Panels/LeaderboardTab/Tabs");
        if (tab && tab->ChildCount() >= 2) {
          if (auto* toggle = tab->Child(list++ % 2 == 0 ? 1 : 0)->GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
        }
      } else if (i % 30 == 0) {
        game.Bus().Fire(BackendSignals::ReloadLeaderboard{});
      }
    });
  }
  times.Report(state);
}
BENCHMARK(BM_LeaderboardTabFrames)->Unit(benchmark::kMillisecond)->Iterations(4);

// The level map while a finger drags it up and down through the screen's
// middle, 20 frames a stroke, lifted for a frame between strokes.
void BM_MapFramesWhileScrolling(benchmark::State& state) {
  Game game;
  if (!game.renderer || game.RunUntilInteractive(false) < 0) {
    state.SkipWithError("no software renderer, or the hub did not come");
    return;
  }
  game.Bus().Fire(MetaGameSignals::MapViewSelected{});
  if (game.RunUntilInteractive(true) < 0) {
    state.SkipWithError("the map did not come");
    return;
  }
  for (int i = 0; i < 40; ++i) game.Frame();  // its fade-in and centring
  constexpr int Stroke = 22;
  FrameTimes times;
  int stroke = 0;
  for (auto _ : state) {
    times.Run(game, 220, [&](int i) {
      const int at = i % Stroke;
      const float from = stroke % 2 == 0 ? 250.0f : 710.0f;
      const float to = stroke % 2 == 0 ? 710.0f : 250.0f;
      const float y = from + (to - from) * static_cast<float>(std::min(at, 20)) / 20.0f;
      if (at == 0) game.Engine().PushInput(engine::InputEvent::Down(0, {270.0f, from}));
      if (at > 0 && at <= 20) game.Engine().PushInput(engine::InputEvent::Move(0, {270.0f, y}));
      if (at == 21) {
        game.Engine().PushInput(engine::InputEvent::Up(0, {270.0f, to}));
        ++stroke;
      }
    });
  }
  times.Report(state);
}
BENCHMARK(BM_MapFramesWhileScrolling)->Unit(benchmark::kMillisecond)->Iterations(4);

// The built game's peak resident memory (getrusage's ru_maxrss of the
// child) over a headless run whose script visits every screen: the hub and
// its five tabs, the settings, the map and both level pop-ups, level 1's
// swap, simulation and evaluation screens, the level-up screen, the map
// again and the hub.
void BM_PeakMemoryVisitingEveryScreen(benchmark::State& state) {
  long peakKiB = 0;
  int exitCode = -1;
  for (auto _ : state) {
    ScratchDirectory data;
    const std::string game = std::string(OFFBOARD_BINARY_DIR) + "/src/app/offboard";
    const std::string script = std::string(OFFBOARD_SOURCE_DIR) + "/bench/game/VisitEveryScreen.txt";
    const std::string dataDir = data.Path().string();
    const pid_t child = fork();
    if (child == 0) {
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execl(game.c_str(), game.c_str(), "--headless", "--data-dir", dataDir.c_str(), "--automate", script.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
      state.SkipWithError("the game could not be run");
      return;
    }
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    peakKiB = usage.ru_maxrss;
  }
  if (exitCode != 0) state.SkipWithError("the script did not hold (run it with offboard --automate to see why)");
  state.counters["peakRss_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}
BENCHMARK(BM_PeakMemoryVisitingEveryScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
