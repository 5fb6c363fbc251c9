// The layout pass of a list of 100 rows (each a row of an icon and two
// labels), per frame: a still list, whose pass only checks its inputs, and
// the same list forced to lay out every frame, as it would without the check.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace {

struct List {
  engine::FrameLoop loop;
  engine::Engine engine{loop};
  engine::SceneObject* content = nullptr;

  List() {
    auto& scene = engine.GetScene();
    auto& canvas = scene.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    content = &scene.CreateUIObject("Content", &canvas);
    auto& group = content->AddComponent<engine::VerticalLayoutGroup>();
    group.spacing = 10;
    group.childControlWidth = group.childForceExpandWidth = group.childControlHeight = true;
    content->AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 100; ++i) {
      auto& row = scene.CreateUIObject("Row", content);
      row.AddComponent<engine::LayoutElement>().preferredHeight = 120;
      row.AddComponent<engine::HorizontalLayoutGroup>().spacing = 20;
      for (const float width : {80.0f, 500.0f, 160.0f})
        scene.CreateUIObject("Cell", &row).Rect()->sizeDelta = {width, 80};
    }
    for (int i = 0; i < 3; ++i) loop.RunFrame();
  }
};

void BM_LayoutStillList(benchmark::State& state) {
  List list;
  for (auto _ : state) benchmark::DoNotOptimize(engine::UpdateLayout(*list.content));
}

void BM_LayoutForcedList(benchmark::State& state) {
  List list;
  for (auto _ : state) engine::ForceLayout(*list.content);
}

}  // namespace

BENCHMARK(BM_LayoutStillList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutForcedList)->Unit(benchmark::kMicrosecond);
