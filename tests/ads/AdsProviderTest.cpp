/*
 * Steps a frame loop by hand to check which signals the ads provider sends when the simulated ad
 * service shows, finishes, skips or refuses an advert. Make wires the provider to the service and
 * the service to a recording cover; the provider's signals come back through the bus and are kept
 * as strings in one event list. Tests move time on with Seconds and press skip by calling the
 * callback the cover was given. Make has to run before the provider or service is used, and one
 * test passes it by with a fake service of its own.
 */
#include <gtest/gtest.h>

#include "ads/AdsProvider.h"
#include "ads/SimulatedAdService.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/signals/SignalBus.h"
#include "signals/AdsSignals.h"
#include "signals/SignalBusWrapper.h"
#include "signals/SignalCatalogue.h"
#include "support/TestGame.h"

namespace {

using namespace GenericSystems::Ads;

// Remembers what the cover was asked to show.
class RecordingCover final : public IAdCoverPresenter {
 public:
  void Open(const std::string& placementId, std::function<void()> onSkip) override {
    opened.push_back(placementId);
    // Kept so that a test can call it in place of a press on the skip control, at a moment when
    // skipping is offered or not.
    skip = std::move(onSkip);
  }
  void Update(double left, bool canSkip) override {
    secondsLeft = left;
    skipOffered = canSkip;
  }
  void Close() override { ++closed; }

  std::vector<std::string> opened;
  std::function<void()> skip;
  double secondsLeft = 0;
  bool skipOffered = false;
  int closed = 0;
};

class AdsProviderTest : public ::testing::Test {
 protected:
  AdsProviderTest() : bus(engineBus), runner(loop) { SignalCatalogue::DeclareAll(engineBus); }

  // Builds the service and provider late because each test chooses the headless setting; both
  // pointers are null until this has run.
  void Make(bool headless) {
    SimulatedAdSettings settings;
    settings.headless = headless;
    settings.initializationDelay = 0.5;
    settings.readyDelay = 1.0;
    settings.advertLength = 10.0;
    settings.skipAfter = 3.0;
    // Well below the advert length of 10 s, so a test can tell the headless ending from a watched
    // advert.
    settings.headlessCompletion = 2.0;
    service = std::make_unique<SimulatedAdService>(loop, cover, settings);
    provider = std::make_unique<AdsProvider>(bus, runner, *service);
    bus.Subscribe<AdsSignals::AdsPlacementIsReady>(
        this, 1, [this](const auto& s) { events.push_back("ready " + s.PlacementId); });
    bus.Subscribe<AdsSignals::AdsPlacementFinished>(
        this, 2, [this](const auto& s) { events.push_back("finished " + s.PlacementId); });
    bus.Subscribe<AdsSignals::AdsPlacementFailed>(
        this, 3, [this](const auto& s) { events.push_back("failed " + s.PlacementId); });
  }
  // The cast cuts off, so the added half rounds to the nearest frame at 30 frames a second: 1.6 s
  // gives 48 frames, 0.1 s gives 3.
  void Seconds(double seconds) { testsupport::RunFrames(loop, static_cast<int>(seconds * 30 + 0.5)); }

  // Members are destroyed in reverse order, so the provider goes before the service it refers to,
  // and both go before the cover, bus and loop.
  engine::FrameLoop loop;
  engine::SignalBus engineBus;
  SignalBusWrapper bus;
  engine::RoutineRunner runner;
  RecordingCover cover;
  std::unique_ptr<SimulatedAdService> service;
  std::unique_ptr<AdsProvider> provider;
  std::vector<std::string> events;
};

TEST_F(AdsProviderTest, AShowAskedForBeforeInitialisationPlaysOnceThePlacementIsReady) {
  Make(/*headless=*/true);
  engine::CapturingLogSink log;
  provider->Show("Test");  // the provider waits for initialisation in steps of 0.5 s
  provider->Initialize();
  EXPECT_FALSE(provider->IsInitialized());
  // Past the 0.5 s of initialisation but short of the further 1.0 s until the placement is ready.
  Seconds(0.6);
  EXPECT_TRUE(provider->IsInitialized());
  EXPECT_FALSE(provider->IsReady("Test"));
  EXPECT_TRUE(cover.opened.empty());
  Seconds(1.0);  // ready: the waiting advert plays at once
  EXPECT_EQ(events, std::vector<std::string>{"ready Test"});
  ASSERT_EQ(cover.opened, std::vector<std::string>{"Test"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "User Started: Test"));
  EXPECT_FALSE(provider->IsReady("Test"));
  Seconds(2.0);  // headless: finishes by itself
  EXPECT_EQ(events, (std::vector<std::string>{"ready Test", "finished Test"}));
  Seconds(1.1);
  EXPECT_TRUE(provider->IsReady("Test"));  // ready again after the delay
}

TEST_F(AdsProviderTest, ASkippedAdvertFails) {
  Make(/*headless=*/false);
  provider->Initialize();
  Seconds(1.6);
  // Drops the "ready Test" event of the start, so the comparison below sees the outcome alone.
  events.clear();
  provider->Show("Test");
  Seconds(1.0);
  cover.skip();  // too early: skip is not offered yet
  Seconds(0.1);
  EXPECT_FALSE(cover.skipOffered);
  EXPECT_TRUE(service->IsShowing());
  Seconds(2.5);
  EXPECT_TRUE(cover.skipOffered);
  // The advert has run 1.0 + 0.1 + 2.5 = 3.6 s of its 10, which leaves 6.4.
  EXPECT_NEAR(cover.secondsLeft, 6.4, 0.1);
  cover.skip();
  Seconds(0.1);
  EXPECT_EQ(events, std::vector<std::string>{"failed Test"});
  EXPECT_EQ(cover.closed, 1);
}

TEST_F(AdsProviderTest, AWatchedAdvertFinishesAndAnUnknownPlacementFails) {
  Make(false);
  provider->Initialize();
  Seconds(1.6);
  events.clear();
  provider->Show("Test");
  Seconds(10.1);
  EXPECT_EQ(events, std::vector<std::string>{"finished Test"});
  events.clear();
  engine::CapturingLogSink log;
  provider->Show("Elsewhere");
  Seconds(0.1);
  EXPECT_EQ(events, std::vector<std::string>{"failed Elsewhere"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Elsewhere"));
}

// Counts registrations, to see that a second Initialize registers nothing.
class CountingAdService final : public IAdService {
 public:
  // Counts as initialised at once, without a delay, so the provider's second Initialize already
  // finds IsInitialized true.
  void Initialize(const std::string&, bool testMode, IAdServiceListener&) override {
    ++registrations;
    initialized = true;
    lastTestMode = testMode;
  }
  bool IsInitialized() const override { return initialized; }
  bool IsReady(const std::string&) const override { return false; }
  void Show(const std::string&) override {}
  int registrations = 0;
  bool initialized = false;
  bool lastTestMode = false;
};

TEST_F(AdsProviderTest, InitializeAfterTheServiceIsInitialisedDoesNothing) {
  CountingAdService counting;
  AdsProvider adapter(bus, runner, counting);
  adapter.Initialize();
  adapter.Initialize();
  EXPECT_EQ(counting.registrations, 1);
  EXPECT_TRUE(counting.lastTestMode);
}

}  // namespace
