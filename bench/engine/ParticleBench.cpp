// Ten UI particle systems of 200 live sparkles each (a celebration screen at
// its busiest), per frame: the simulation alone, a whole headless frame
// (simulation and draw list) and a whole frame drawn by the SDL renderer
// offscreen in software at 540 x 960. Counter "particles": those alive.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Canvas.h"

namespace {

// Fills a canvas with looping particle bursts and times them in two ways: by advancing the systems
// directly, or by running whole frames with or without the software renderer. Both start from the
// same warmed-up scene and report the live particle count afterwards, so times can be compared at
// equal load. Changing these two constants changes that load, but not the 10x200 in the benchmark
// names.
constexpr int Systems = 10;
constexpr int ParticlesEach = 200;

struct Celebration {
  engine::FrameLoop loop;
  engine::Engine engine{loop};
  std::unique_ptr<engine::SdlRenderBackend> backend;
  std::vector<engine::ParticleSystem*> systems;

  explicit Celebration(bool sdl) {
    if (sdl) {
      backend = engine::SdlRenderBackend::CreateOffscreen(540, 960,
                                                          {engine.Options().fontFile, engine.Options().boldFontFile});
      engine.SetRenderBackend(backend.get());
    }
    auto sprite =
        std::dynamic_pointer_cast<const engine::Sprite>(engine.Assets().LoadNow("Sprites/Effects/Sparkle.svg").asset);
    auto& scene = engine.GetScene();
    auto& canvas = scene.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < Systems; ++i) {
      auto& object = scene.CreateUIObject("Burst" + std::to_string(i), &canvas);
      // Two columns and five rows: system 7 sits at x 250, y 350.
      object.Rect()->anchoredPosition = {static_cast<float>(i % 2) * 500 - 250, static_cast<float>(i / 2) * 350 - 700};
      auto& system = object.AddComponent<engine::ParticleSystem>();
      system.sprite = sprite;
      system.maxParticles = ParticlesEach;
      system.burst = ParticlesEach;
      system.loop = true;
      // Even if all 200 particles lived only the shortest 0.5 s, they would free 400 places a
      // second, which this rate just refills. Raise it along with the pool size or with shorter
      // lifetimes.
      system.rate = 400;  // more than the pool frees: it stays full
      system.lifetime = {0.5f, 1.5f};
      system.startSpeed = {200, 700};
      system.gravity = {0, -900};
      system.drag = 0.5f;
      system.startSize = {20, 60};
      system.sizeOverLife = {1.0f, 0.3f};
      system.spin = {-90, 90};
      system.Play();
      systems.push_back(&system);
    }
    // Lets the bursts age past the shortest lifetime, so timing starts on a mix of old and new
    // particles.
    for (int i = 0; i < 30; ++i) loop.RunFrame();
  }
  // A full scene gives 10 x 200 = 2000.
  size_t Alive() const {
    size_t alive = 0;
    for (const auto* system : systems) alive += system->Particles().size();
    return alive;
  }
};

// Steps the systems by one frame's duration without running the loop, so layout, drawing and the
// rest of the frame stay out of the time.
void BM_Particles10x200Simulate(benchmark::State& state) {
  Celebration screen(false);
  for (auto _ : state) {
    for (auto* system : screen.systems) system->Advance(static_cast<float>(engine::FrameLoop::FrameDuration));
  }
  // A snapshot after the last iteration, not an average.
  state.counters["particles"] = static_cast<double>(screen.Alive());
}

void Frame(benchmark::State& state, bool sdl) {
  Celebration screen(sdl);
  // Checked after the scene is built, since the constructor carries on without a renderer.
  if (sdl && !screen.backend) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  for (auto _ : state) screen.loop.RunFrame();
  state.counters["particles"] = static_cast<double>(screen.Alive());
}

void BM_Particles10x200FrameHeadless(benchmark::State& state) { Frame(state, false); }
void BM_Particles10x200FrameSdl(benchmark::State& state) { Frame(state, true); }

}  // namespace

BENCHMARK(BM_Particles10x200Simulate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Particles10x200FrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Particles10x200FrameSdl)->Unit(benchmark::kMicrosecond);
