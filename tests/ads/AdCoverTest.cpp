#include <gtest/gtest.h>

#include "ads/AdCoverPresenter.h"
#include "ads/AdsProvider.h"
#include "ads/SimulatedAdService.h"
#include "composition/GameHost.h"
#include "engine/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/signals/SignalBus.h"
#include "signals/AdsSignals.h"
#include "signals/SignalBusWrapper.h"
#include "signals/SignalCatalogue.h"
#include "support/TestGame.h"

namespace {

using namespace GenericSystems::Ads;
using engine::InputEvent;

// The real cover on a headless engine, driven by the simulated ad service
// as a window run drives it (skip offered after 3 s of a 10 s advert).
class AdCoverTest : public ::testing::Test {
 protected:
  AdCoverTest() : bus(engineBus), runner(loop), cover(engine) {
    SignalCatalogue::DeclareAll(engineBus);
    SimulatedAdSettings settings;
    settings.initializationDelay = 0.5;
    settings.readyDelay = 1.0;
    settings.advertLength = 10.0;
    settings.skipAfter = 3.0;
    service = std::make_unique<SimulatedAdService>(loop, cover, settings);
    provider = std::make_unique<AdsProvider>(bus, runner, *service);
    bus.Subscribe<AdsSignals::AdsPlacementFinished>(
        this, 1, [this](const auto& s) { events.push_back("finished " + s.PlacementId); });
    bus.Subscribe<AdsSignals::AdsPlacementFailed>(
        this, 2, [this](const auto& s) { events.push_back("failed " + s.PlacementId); });
    provider->Initialize();
    Seconds(1.6);  // initialised and ready
  }
  void Seconds(double seconds) { testsupport::RunFrames(loop, static_cast<int>(seconds * 30 + 0.5)); }
  // A press and release at a screen point, through the engine's pointer routing.
  void Tap(engine::Vector2 screen) {
    engine.PushInput(InputEvent::Down(0, screen));
    loop.RunFrame();
    engine.PushInput(InputEvent::Up(0, screen));
    loop.RunFrame();
  }
  engine::Vector2 ScreenCentre(const engine::SceneObject& object) {
    engine::Vector2 corners[4];
    object.Rect()->WorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  engine::Vector2 SkipPoint() { return ScreenCentre(cover.SkipButton()->Object()); }

  engine::FrameLoop loop;
  engine::Engine engine{loop};
  engine::SignalBus engineBus;
  SignalBusWrapper bus;
  engine::RoutineRunner runner;
  AdCoverPresenter cover;
  std::unique_ptr<SimulatedAdService> service;
  std::unique_ptr<AdsProvider> provider;
  std::vector<std::string> events;
};

TEST_F(AdCoverTest, TheCoverCountsDownAndSkipWorksOnlyOnceOffered) {
  // A screen with a button of its own that the cover must keep from presses.
  auto& screen = engine.GetScene().CreateUIObject("Screen");
  screen.Rect()->Stretch();
  screen.AddComponent<engine::Canvas>();
  auto& under = engine.GetScene().CreateUIObject("Under", &screen);
  under.Rect()->Stretch();
  under.AddComponent<engine::Image>();
  int underPresses = 0;
  under.AddComponent<engine::Button>().Clicked().Add([&] { ++underPresses; });

  provider->Show("Test");
  Seconds(0.1);
  ASSERT_TRUE(cover.IsOpen());
  EXPECT_EQ(engine.GetScene().Roots().back(), cover.Root());
  EXPECT_EQ(cover.Countdown()->GetText(), "10");
  EXPECT_FALSE(cover.SkipButton()->IsUsable());

  Tap(SkipPoint());  // too early: the control is not usable yet
  Tap({20, 20});     // the shade swallows presses meant for the screen below
  Seconds(1.0);
  EXPECT_TRUE(service->IsShowing());
  EXPECT_EQ(underPresses, 0);
  EXPECT_EQ(cover.Countdown()->GetText(), "9");

  Seconds(2.0);  // 3 s in: skip is offered
  EXPECT_TRUE(cover.SkipButton()->IsUsable());
  EXPECT_NEAR(cover.Progress(), 0.32f, 0.02f);  // 3.2 s of 10
  EXPECT_TRUE(events.empty());
  Tap(SkipPoint());
  loop.RunFrame();
  EXPECT_EQ(events, std::vector<std::string>{"failed Test"});  // a skipped advert earns nothing
  EXPECT_FALSE(cover.IsOpen());
  EXPECT_EQ(underPresses, 0);
  Tap({20, 20});  // closed: the screen below has its presses back
  EXPECT_EQ(underPresses, 1);
}

TEST_F(AdCoverTest, AWatchedAdvertFinishesAndTheNextOneStartsAfresh) {
  provider->Show("Test");
  Seconds(9.5);
  EXPECT_EQ(cover.Countdown()->GetText(), "1");
  EXPECT_EQ(cover.Countdown()->GetText().size(), 1u);
  EXPECT_GT(cover.Progress(), 0.9f);
  Seconds(0.6);
  EXPECT_EQ(events, std::vector<std::string>{"finished Test"});
  EXPECT_FALSE(cover.IsOpen());

  engine::SceneObject* root = cover.Root();
  Seconds(1.1);  // ready again
  provider->Show("Test");
  Seconds(0.1);
  EXPECT_TRUE(cover.IsOpen());
  EXPECT_EQ(cover.Root(), root);  // the cover is kept between adverts
  EXPECT_LT(cover.Progress(), 0.05f);
  EXPECT_FALSE(cover.SkipButton()->IsUsable());
  EXPECT_EQ(cover.Countdown()->GetText(), "10");
}

TEST(AdCoverCompositionTest, AWindowRunCoversTheScreenAndAHeadlessOneDrawsNothing) {
  for (const bool headless : {true, false}) {
    SCOPED_TRACE(headless ? "headless" : "window");
    testsupport::TempDirectory directory;
    GameOptions options{directory.Path(), headless};
    options.contentDirectory = OFFBOARD_CONTENT_DIR;
    GameHost host(options);
    auto& presenter = host.Services().Resolve<IAdCoverPresenter>();
    EXPECT_EQ(dynamic_cast<AdCoverPresenter*>(&presenter) != nullptr, !headless);
    EXPECT_EQ(dynamic_cast<NullAdCoverPresenter*>(&presenter) != nullptr, headless);
  }
}

}  // namespace
