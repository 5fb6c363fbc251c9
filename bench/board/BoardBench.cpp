// The board of level 7 as the game makes it: loading every board template
// with its sprites, building the board, and drawing it with the SDL renderer
// offscreen (540 x 960) in software -- its first frame, and every frame of
// the whole run. Real time is the wall clock; CPU time is the main thread's.
// The aim for the load is under 0.1 s.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "board/BoardInstaller.h"
#include "board/views/MapView.h"
#include "composition/SimulationHost.h"
#include "engine/Engine.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/routines/IRoutineRunner.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"

namespace {

std::string LevelText(int number) {
  std::ifstream in(std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/Level_" + std::to_string(number) + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The board on a headless engine, composed as the board tests and
// offboard-sim compose it.
struct Board {
  SimulationHost host{[](engine::Container& c) {
    BoardInstaller::RegisterComponents();
    SimulationHost::BindEngineAndAssets(c);
  }};
  engine::FrameLoop& loop{host.Loop()};
  engine::Container& services{host.Services()};
  engine::Engine& Engine() { return services.Resolve<engine::Engine>(); }
  IAssetProvider& Assets() { return services.Resolve<IAssetProvider>(); }
  ISignalBus& Bus() { return services.Resolve<ISignalBus>(); }
  IMap& Map() { return *services.Resolve<IGameModel>().ActiveMap(); }

  // Loads the board templates and waits for them frame by frame, as the
  // swap state does; false when one is missing.
  bool Load() {
    const auto& keys = AssetCatalogue::BoardElementKeys;
    auto handle =
        services.Resolve<engine::IRoutineRunner>().StartRoutine(Assets().LoadAssets({keys.begin(), keys.end()}));
    while (handle.IsRunning()) loop.RunFrame();
    return std::all_of(keys.begin(), keys.end(), [this](const char* key) { return Assets().IsLoaded(key); });
  }

  // Selects level 7 and builds its board (not yet drawn).
  MapView& Build() {
    Bus().Fire(MetaGameSignals::MapSelected(LevelText(7), 7));
    auto* board = Assets().GetAssetInstance(AssetCatalogue::GameElements::MapView)->GetComponent<MapView>();
    board->Load(Map());
    return *board;
  }

  void BeginSimulation() {
    // The evaluation the run ends with has no screen here.
    Bus().Subscribe<GameFlowSignals::StartEvaluationMode>(this, 1, [](const auto&) {});
    Bus().Fire(GameFlowSignals::StartSimulationMode{});
    services.Resolve<IGridEntityTickManager>().Clear();
    for (IGridEntity* entity : Map().GetCurrentGridEntities()) Bus().Fire(CoreGameSignals::RegisterGridEntity(entity));
    Bus().Fire(CoreGameSignals::StartSimulationTimer{});
  }
};

// The calling thread's CPU time: on a busy machine a frame's wall time
// mostly measures the other processes.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::unique_ptr<engine::SdlRenderBackend> Offscreen(engine::Engine& engine) {
  return engine::SdlRenderBackend::CreateOffscreen(540, 960,
                                                   {engine.Options().fontFile, engine.Options().boldFontFile});
}

// From a fresh engine: every board template and sprite loaded, the board of
// level 7 built and its first frame run headless.
void BM_LoadBoardOfLevel7(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto board = std::make_unique<Board>();
    state.ResumeTiming();
    if (!board->Load()) {
      state.SkipWithError("a board template did not load");
      return;
    }
    board->Build();
    board->loop.RunFrame();
    state.PauseTiming();
    board.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadBoardOfLevel7)->Unit(benchmark::kMillisecond)->UseRealTime();

// With state.range(0) 0 the backend gets no background queue: every raster
// is made on the main thread as the frame needs it, as before rasters were
// made ahead.
void AttachOffscreen(Board& board, engine::SdlRenderBackend& backend, bool ahead) {
  board.Engine().SetRenderBackend(&backend);
  if (!ahead) backend.SetBackgroundQueue({});
}

// The board's first drawn frame: everything on screen shows for the first time.
void BM_FirstFrameOfLevel7(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto board = std::make_unique<Board>();
    auto backend = Offscreen(board->Engine());
    if (!backend || !board->Load()) {
      state.SkipWithError("no software renderer, or a board template did not load");
      return;
    }
    board->Build();
    AttachOffscreen(*board, *backend, state.range(0) != 0);
    state.ResumeTiming();
    board->loop.RunFrame();
    state.PauseTiming();
    state.counters["rastersOnMainThread"] = static_cast<double>(backend->RastersMadeOnMainThread());
    board->Engine().SetRenderBackend(nullptr);
    backend.reset();
    board.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstFrameOfLevel7)->ArgName("ahead")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every frame of level 7 from the built board through the whole run (stand
// up, walk, leave): the longest frame after the first (main-thread CPU time;
// on a busy machine wall time mostly measures the other processes), where
// the sprite rasters were made, and the most made on the main thread in one
// frame after the first.
void BM_WholeRunOfLevel7(benchmark::State& state) {
  constexpr int SwapFrames = 30;
  constexpr int RunFrames = 30 * 40;
  double longest = 0.0;
  long mainRasters = 0;
  long backgroundRasters = 0;
  long mostInAFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto board = std::make_unique<Board>();
    auto backend = Offscreen(board->Engine());
    if (!backend || !board->Load()) {
      state.SkipWithError("no software renderer, or a board template did not load");
      return;
    }
    board->Build();
    AttachOffscreen(*board, *backend, state.range(0) != 0);
    state.ResumeTiming();
    for (int frame = 0; frame < SwapFrames + RunFrames; ++frame) {
      if (frame == SwapFrames) board->BeginSimulation();
      const double start = ThreadMilliseconds();
      const long madeBefore = backend->RastersMadeOnMainThread();
      board->loop.RunFrame();
      if (frame > 0) {
        longest = std::max(longest, ThreadMilliseconds() - start);
        mostInAFrame = std::max(mostInAFrame, backend->RastersMadeOnMainThread() - madeBefore);
      }
    }
    state.PauseTiming();
    mainRasters = backend->RastersMadeOnMainThread();
    backgroundRasters = backend->RastersMadeInBackground();
    board->Engine().SetRenderBackend(nullptr);
    backend.reset();
    board.reset();
    state.ResumeTiming();
  }
  state.counters["longestLaterFrame_ms"] = longest;
  state.counters["rastersOnMainThread"] = static_cast<double>(mainRasters);
  state.counters["rastersInBackground"] = static_cast<double>(backgroundRasters);
  state.counters["mostMainRastersInALaterFrame"] = static_cast<double>(mostInAFrame);
}
BENCHMARK(BM_WholeRunOfLevel7)->ArgName("ahead")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
