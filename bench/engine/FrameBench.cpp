// CPU time of one frame (update and draw) for a screen of 300 UI and world
// objects with running tweens: headless (null backend) and with the SDL
// renderer drawing offscreen in software. The target is under 2 ms.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"

namespace {

// Builds a synthetic scene and times the engine's frame loop on it, with or without tweens and
// with or without a software renderer. The constructor fills the scene and runs a few frames, so a
// benchmark that holds one starts from a warmed-up state. Frame then steps the loop once per
// iteration, and the four BM_ functions only choose the two flags. The loop is declared before the
// engine because the engine is constructed from it.
struct Screen {
  engine::FrameLoop loop;
  engine::Engine engine{loop};
  std::unique_ptr<engine::SdlRenderBackend> backend;

  Screen(bool animated, bool sdl) {
    if (sdl) {
      backend = engine::SdlRenderBackend::CreateOffscreen(540, 960,
                                                          {engine.Options().fontFile, engine.Options().boldFontFile});
      engine.SetRenderBackend(backend.get());
    }
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(engine.Assets().LoadNow("UI/LoadingScreen/Dot.svg").asset);
    auto& scene = engine.GetScene();
    auto& tweens = engine.Tweens();
    scene.CreateObject("Camera").AddComponent<engine::Camera>().orthographicSize = 10;
    for (int i = 0; i < 150; ++i) {
      auto& object = scene.CreateObject("Sprite" + std::to_string(i));
      // Ten columns by fifteen rows, using integer division for the row: sprite 149 lands at x 4,
      // y 7.
      object.SetLocalPosition({static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 7.0f, 0});
      auto& renderer = object.AddComponent<engine::SpriteRenderer>();
      renderer.sprite = sprite;
      renderer.sortingOrder = i % 7;
      // Relative, so each sprite bobs from its own grid place instead of heading for one shared
      // point; the endless loops keep it moving however many iterations run.
      if (animated) tweens.MoveLocal(object, {0, 0.5f, 0}, 1.0)->SetRelative().SetLoops(-1, engine::LoopType::Yoyo);
    }
    auto& canvas = scene.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < 150; ++i) {
      auto& object = scene.CreateUIObject("Widget" + std::to_string(i), &canvas);
      object.Rect()->anchoredPosition = {static_cast<float>(i % 10) * 100 - 450,
                                         static_cast<float>(i / 10) * 110 - 800};
      object.Rect()->sizeDelta = {90, 90};
      // Every third widget is a label, giving 50 texts and 100 images. The multiples of 3 taken
      // modulo 12 leave four different strings: Label 0, 3, 6 and 9.
      if (i % 3 == 0) {
        auto& text = object.AddComponent<engine::Text>();
        text.SetText("Label " + std::to_string(i % 12));
        text.fontSize = 28;
        if (animated) tweens.Fade(text, 0.3f, 0.8)->SetLoops(-1, engine::LoopType::Yoyo);
      } else {
        auto& image = object.AddComponent<engine::Image>();
        image.sprite = sprite;
        if (animated) tweens.Scale(object, 1.2f, 0.7)->SetLoops(-1, engine::LoopType::Yoyo);
      }
    }
    // Keeps first-frame work out of the timed loop.
    for (int i = 0; i < 3; ++i) loop.RunFrame();
  }
};

void Frame(benchmark::State& state, bool animated, bool sdl) {
  Screen screen(animated, sdl);
  // Creating the offscreen renderer can fail, and without this check the SDL variants would report
  // times with nothing drawn by SDL.
  if (sdl && !screen.backend) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  for (auto _ : state) screen.loop.RunFrame();
  state.counters["drawn"] = screen.engine.GetRenderer().DrawnFrames();
  state.counters["skipped"] = screen.engine.GetRenderer().SkippedFrames();
}

void BM_FrameHeadlessAnimated(benchmark::State& state) { Frame(state, true, false); }
void BM_FrameSdlAnimated(benchmark::State& state) { Frame(state, true, true); }
void BM_FrameHeadlessStill(benchmark::State& state) { Frame(state, false, false); }
void BM_FrameSdlStill(benchmark::State& state) { Frame(state, false, true); }

}  // namespace

// Reported in microseconds, so the 2 ms target reads as 2000.
BENCHMARK(BM_FrameHeadlessAnimated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSdlAnimated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHeadlessStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSdlStill)->Unit(benchmark::kMicrosecond);
