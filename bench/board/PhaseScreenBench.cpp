// The frame of each phase screen over the board of level 10 (the largest
// content level, 63 passengers), in the game's own composition played by a
// LevelSessionHost -- the real states, screens, board and services, the
// embedded backend -- drawn with the SDL renderer offscreen in software at
// the game's screen size:
//   - the swap screen idle, once the level-start banner has gone;
//   - the swap screen while a finger drags a passenger across the board;
//   - the simulation screen over the whole run, ticks running;
//   - the evaluation screen of a won run (three stars popping in, the
//     confetti running) for its first 10 s.
// Each frame is timed in the main thread's CPU time (on a busy machine wall
// time mostly measures the other processes); the counters give the mean,
// the 95th percentile and the longest frame of the window. The aim is under
// 2 ms a frame.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "board/input/DragDropSystem.h"
#include "board/views/MapView.h"
#include "composition/LevelSessionHost.h"
#include "engine/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/util/ScopedConnection.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "simulation/evaluation/IEvaluationResults.h"
#include "simulation/grid/GridMath.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"

namespace {

constexpr const char* LevelFile = OFFBOARD_CONTENT_DIR "/Assets/Data/Level_10.txt";
// Level 10's winning swaps (Assets/Data/solutions.json): drag the first cell onto the second.
constexpr CellPosition WinningSwaps[][2] = {{{0, 1}, {5, 10}}, {{0, 5}, {2, 11}}, {{1, 4}, {6, 10}}};

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One level session with its frames drawn offscreen; the log stays quiet.
class Session {
 public:
  Session() : host_(Options()) {
    engine::Log::SetStderrEnabled(false);
    std::string error;
    if (!host_.Start(error)) {
      failure_ = "the level did not start: " + error;
      return;
    }
    engine::Engine& engine = host_.Engine();
    const engine::Vector2 size = engine.GetScene().ScreenSize();
    backend_ = engine::SdlRenderBackend::CreateOffscreen(static_cast<int>(size.x), static_cast<int>(size.y),
                                                         {engine.Options().fontFile, engine.Options().boldFontFile});
    if (!backend_) {
      failure_ = "no SDL software renderer";
      return;
    }
    engine.SetRenderBackend(backend_.get());
    shown_ = Bus().Connect<CoreGameSignals::ShowEvaluation>([this](const CoreGameSignals::ShowEvaluation& signal) {
      if (signal.EvaluationResults) result_ = signal.EvaluationResults->Result();
    });
  }
  ~Session() {
    host_.Engine().SetRenderBackend(nullptr);
    engine::Log::SetStderrEnabled(true);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Empty while all went as planned.
  const std::string& Failure() const { return failure_; }
  bool Fail(std::string why) {
    failure_ = std::move(why);
    return false;
  }

  // Into the swap phase, past the level-start banner.
  bool ReachSwapScreen() {
    if (!RunUntil([this] { return Swap() && !Swap()->Banner(); }, 600)) return Fail("the swap screen did not settle");
    Frames(5);
    return true;
  }

  // The winning swaps, dragged by a finger; then the start button's signal
  // and the frames until the simulation screen shows.
  bool ReachSimulationScreen(bool win) {
    if (!ReachSwapScreen()) return false;
    if (win) {
      for (const auto& swap : WinningSwaps) Drag(swap[0], swap[1]);
      if (Map().UsedSwaps() != static_cast<int>(std::size(WinningSwaps))) return Fail("a winning swap was refused");
    }
    Bus().Fire(GameFlowSignals::StartSimulationMode{});
    if (!RunUntil([this] { return IsActive<CoreGameSimulationState>(); }, 300)) {
      return Fail("the simulation state did not begin");
    }
    return true;
  }

  bool ReachEvaluationScreen() {
    if (!ReachSimulationScreen(true)) return false;
    if (!RunUntil([this] { return IsActive<CoreGameEvaluationState>(); }, 3000)) {
      return Fail("the run did not reach the evaluation");
    }
    if (result_ != Evaluation::GOOD) return Fail("the winning swaps did not earn three stars");
    return true;
  }

  // The frame's main-thread CPU time.
  double TimedFrame() {
    const double start = ThreadMilliseconds();
    host_.Loop().RunFrame();
    return ThreadMilliseconds() - start;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) host_.Loop().RunFrame();
  }
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) host_.Loop().RunFrame();
    return done();
  }

  template <class State>
  bool IsActive() {
    return host_.Services().Resolve<IGameStateMachine>().IsActive<State>();
  }
  CoreGameSwapState* Swap() {
    return dynamic_cast<CoreGameSwapState*>(host_.Services().Resolve<IGameStateMachine>().ActiveState());
  }
  IMap& Map() { return *host_.Services().Resolve<IGameModel>().ActiveMap(); }
  ISignalBus& Bus() { return host_.Services().Resolve<ISignalBus>(); }
  engine::Engine& Engine() { return host_.Engine(); }

  // A cell's centre on the screen, through the swap board's camera.
  engine::Vector2 ScreenOf(CellPosition cell) {
    MapView& board = *Swap()->ActiveMapView();
    auto* camera = board.MapCam->GetComponent<engine::Camera>();
    const engine::Vector3 local = GridMath::GridToWorldPosition(static_cast<float>(cell.x), static_cast<float>(cell.y));
    const engine::Vector2 world = board.PassengerStartPosition->TransformPoint({local.x, local.y});
    return camera->WorldToScreen({world.x, world.y, 0.0f});
  }

  void Drag(CellPosition from, CellPosition to) {
    const engine::Vector2 a = ScreenOf(from);
    const engine::Vector2 b = ScreenOf(to);
    Engine().PushInput(engine::InputEvent::Down(0, a));
    Frames(1);
    for (int step = 1; step <= 6; ++step) {
      Engine().PushInput(engine::InputEvent::Move(0, a + (b - a) * (static_cast<float>(step) / 6.0f)));
      Frames(1);
    }
    Engine().PushInput(engine::InputEvent::Up(0, b));
    Frames(10);
  }

 private:
  static LevelSessionOptions Options() {
    LevelSessionOptions options;
    options.levelFile = LevelFile;
    options.game.headless = true;
    options.game.contentDirectory = OFFBOARD_CONTENT_DIR;
    return options;
  }

  LevelSessionHost host_;
  std::unique_ptr<engine::SdlRenderBackend> backend_;
  engine::ScopedConnection shown_;
  Evaluation result_ = Evaluation::FAILED;
  std::string failure_;
};

// The window's frames, added up over the benchmark's iterations.
struct FrameTimes {
  std::vector<double> ms;

  void Report(benchmark::State& state) {
    if (ms.empty()) return;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = static_cast<double>(sorted.size());
    state.counters["meanFrame_ms"] = std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
    state.counters["p95Frame_ms"] = sorted[sorted.size() * 95 / 100];
    state.counters["longestFrame_ms"] = sorted.back();
  }
};

// A fresh session per iteration, brought to the phase by `reach` (not
// timed); then `window` runs and times the frames.
template <class Reach, class Window>
void MeasurePhase(benchmark::State& state, Reach reach, Window window) {
  FrameTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>();
    if (session->Failure().empty()) reach(*session);
    if (!session->Failure().empty()) {
      state.SkipWithError(session->Failure().c_str());
      return;
    }
    state.ResumeTiming();
    window(*session, times.ms);
    state.PauseTiming();
    if (!session->Failure().empty()) {
      state.SkipWithError(session->Failure().c_str());
      return;
    }
    session.reset();
    state.ResumeTiming();
  }
  times.Report(state);
}

constexpr int SwapWindowFrames = 300;  // 10 s

void BM_SwapScreenIdle(benchmark::State& state) {
  MeasurePhase(
      state, [](Session& s) { s.ReachSwapScreen(); },
      [](Session& s, std::vector<double>& ms) {
        for (int frame = 0; frame < SwapWindowFrames; ++frame) ms.push_back(s.TimedFrame());
      });
}
BENCHMARK(BM_SwapScreenIdle)->Unit(benchmark::kMillisecond)->Iterations(3);

// An ordinary passenger picked up and carried over the cabin to and fro, the
// finger moving every frame; the passengers it passes become drop targets.
void BM_SwapScreenDragging(benchmark::State& state) {
  MeasurePhase(
      state, [](Session& s) { s.ReachSwapScreen(); },
      [](Session& s, std::vector<double>& ms) {
        const CellPosition from = WinningSwaps[0][0];
        const engine::Vector2 a = s.ScreenOf(from);
        const engine::Vector2 b = s.ScreenOf({s.Map().SizeX() - 1, s.Map().SizeY() - 1});
        s.Engine().PushInput(engine::InputEvent::Down(0, a));
        ms.push_back(s.TimedFrame());
        constexpr int Leg = 60;  // frames from one end to the other
        for (int frame = 1; frame < SwapWindowFrames; ++frame) {
          const int along = frame % (2 * Leg);
          const float t = static_cast<float>(along < Leg ? along : 2 * Leg - along) / Leg;
          s.Engine().PushInput(engine::InputEvent::Move(0, a + (b - a) * t));
          ms.push_back(s.TimedFrame());
        }
        if (!s.Swap()->ActiveDragDropSystem()->ActiveDragObject()) s.Fail("the finger carried no passenger");
        s.Engine().PushInput(engine::InputEvent::Up(0, a));
        s.Frames(1);
      });
}
BENCHMARK(BM_SwapScreenDragging)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the simulation state's first frame until the run has ended and the
// evaluation is asked for (the change of state after it is not timed).
void BM_SimulationScreenRun(benchmark::State& state) {
  MeasurePhase(
      state, [](Session& s) { s.ReachSimulationScreen(false); },
      [](Session& s, std::vector<double>& ms) {
        bool ended = false;
        engine::ScopedConnection end = s.Bus().Connect<GameFlowSignals::StartEvaluationMode>(
            [&ended](const GameFlowSignals::StartEvaluationMode&) { ended = true; });
        for (int frame = 0; frame < 3000 && !ended; ++frame) ms.push_back(s.TimedFrame());
        if (!s.RunUntil([&s] { return s.IsActive<CoreGameEvaluationState>(); }, 300)) {
          s.Fail("the run did not end in the evaluation");
        }
      });
}
BENCHMARK(BM_SimulationScreenRun)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_EvaluationScreenWon(benchmark::State& state) {
  MeasurePhase(
      state, [](Session& s) { s.ReachEvaluationScreen(); },
      [](Session& s, std::vector<double>& ms) {
        for (int frame = 0; frame < 300; ++frame) ms.push_back(s.TimedFrame());
      });
}
BENCHMARK(BM_EvaluationScreenWon)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
