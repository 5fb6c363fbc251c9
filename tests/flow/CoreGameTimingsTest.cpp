// The level-start banner and the phase change on engine time, measured from
// the start of their step: the swap state's Enter (when it spends the
// energy) and the StartSimulationMode signal. An event is seen in the first
// frame at or after its time (frames are 1/30 s of engine time apart).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CoreGameFixture.h"
#include "assets/AssetCatalogue.h"
#include "engine/frame/FrameLoop.h"
#include "engine/render/CanvasGroup.h"
#include "engine/scene/SceneObject.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "signals/Signals.h"

namespace {

using SoundKeys = AssetCatalogue::Sounds;
constexpr double FrameTime = engine::FrameLoop::FrameDuration;

// Opacity samples of one copy: engine time after the step's start -> alpha.
using Opacity = std::map<double, float>;

double LastAt(const Opacity& samples, float alpha) {
  double last = -1.0;
  for (const auto& [time, value] : samples) {
    if (value == alpha) last = time;
  }
  return last;
}

double FirstAt(const Opacity& samples, float alpha) {
  for (const auto& [time, value] : samples) {
    if (value == alpha) return time;
  }
  return -1.0;
}

float AlphaOf(const engine::SceneObject* copy) {
  const auto* group = copy ? copy->GetComponent<engine::CanvasGroup>() : nullptr;
  return group ? group->alpha : -1.0f;
}

// Between the two ends of a fade the opacity moves one way, strictly inside.
void ExpectFadeBetween(const Opacity& samples, double from, double to, bool in, const std::string& what) {
  float previous = in ? 0.0f : 1.0f;
  int inside = 0;
  for (const auto& [time, alpha] : samples) {
    if (time <= from + 1e-9 || time >= to - 1e-9) continue;
    ++inside;
    EXPECT_GT(alpha, 0.0f) << what << " at " << time;
    EXPECT_LT(alpha, 1.0f) << what << " at " << time;
    EXPECT_TRUE(in ? alpha > previous : alpha < previous) << what << " at " << time;
    previous = alpha;
  }
  EXPECT_GE(inside, 5) << what;
}

class CoreGameTimings : public flowtest::CoreGameFixture {};

TEST_F(CoreGameTimings, BannerAndPhaseChangeRunOnEngineTime) {
  StartLevel(1);
  auto* swap = ActiveAs<CoreGameSwapState>();
  ASSERT_NE(swap, nullptr);
  const double enter = FirstFire("MetaGameSignals.ConsumeEnergy");
  ASSERT_GE(enter, 0.0);

  Opacity banner;
  double bannerReleased = -1.0;
  while (Now() - enter < 3.0) {
    if (swap->Banner()) {
      banner[Now() - enter] = AlphaOf(swap->Banner());
    } else if (bannerReleased < 0) {
      bannerReleased = Now() - enter;
    }
    Frame();
  }

  const double start = Now();
  const size_t firedBefore = fired.size();
  services.Resolve<ISignalBus>().Fire(GameFlowSignals::StartSimulationMode{});
  Opacity transition;
  while (!IsActive<CoreGameSimulationState>() && Now() - start < 4.0) {
    if (swap->Transition()) transition[Now() - start] = AlphaOf(swap->Transition());
    Frame();
  }
  ASSERT_TRUE(IsActive<CoreGameSimulationState>());

  auto started = [this](const char* key, double from) {
    const auto events = Sounds(key);
    return events.empty() ? -1.0 : events.front().started - from;
  };
  const auto playfield = Sounds(SoundKeys::MusicPlayfield);
  ASSERT_EQ(playfield.size(), 1u);

  struct Timing {
    const char* event;
    double expected;  // seconds after the step began
    double observed;
  };
  const std::vector<Timing> timings{
      {"level-start ding", 0.0, started(SoundKeys::SfxNewLevelDing, enter)},
      {"slide sound", 1.0, started(SoundKeys::SfxNewLevelSlide, enter)},
      {"banner last at full opacity (its fade begins)", 2.0, LastAt(banner, 1.0f)},
      {"banner released (its fade has ended)", 2.25, bannerReleased},
      {"playfield music", 2.25, playfield.front().started - enter},
      {"phase change last fully transparent (its fade begins)", 0.0, LastAt(transition, 0.0f)},
      {"phase change first fully opaque (its fade has ended)", 0.5, FirstAt(transition, 1.0f)},
      {"music stops", 0.5, playfield.front().ended - start},
      {"phase-change sound", 0.5, started(SoundKeys::PhaseChange, start)},
      {"GotoState to the simulation", 2.5, FirstFire("GameFlowSignals.GotoState", firedBefore) - start},
  };
  for (const auto& timing : timings) {
    EXPECT_GE(timing.observed, timing.expected - 1e-9) << timing.event;
    EXPECT_LT(timing.observed, timing.expected + FrameTime) << timing.event;
  }
  ExpectFadeBetween(banner, 2.0, 2.25, false, "banner");
  ExpectFadeBetween(transition, 0.0, 0.5, true, "phase change");
  // Until its fade the banner covers everything at full opacity.
  for (const auto& [time, alpha] : banner) {
    if (time <= 2.0) {
      EXPECT_EQ(alpha, 1.0f) << time;
    }
  }
}

}  // namespace
