// The evaluation screen from its template, fed by the real evaluation
// service with the player logged in to the embedded backend: what a failed
// and a passed run show, when the stars come, the rewards, and the replay
// with its energy check and the level load.
#include <algorithm>
#include <map>

#include "PhaseScreenFixture.h"
#include "board/screens/EvaluationUIPresenter.h"
#include "ui/widgets/PuzzleRewardWidget.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "flow/states/CoreGameSwapState.h"
#include "services/IInventoryService.h"
#include "services/IPuzzleRewardService.h"
#include "simulation/grid/IGridEntity.h"
#include "ui/KMConverter.h"

namespace {

using screentest::KeyLevel;

class EvaluationScreen : public screentest::PhaseScreenFixture {
 protected:
  void SetUp() override {
    LogIn();
    SetUpAudio();
  }

  // Takes hidden parents into account, and gives false for a path that does not exist as well as
  // for a hidden object.
  static bool Shown(engine::SceneObject& screen, const std::string& path) {
    engine::SceneObject* object = screen.FindChild(path);
    return object && object->ActiveInHierarchy();
  }
  // A missing object or text component yields a marker string, so the comparison fails with a
  // readable message instead of dereferencing null.
  static std::string TextAt(engine::SceneObject& screen, const std::string& path) {
    engine::SceneObject* object = screen.FindChild(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  // Presses and releases in the middle of the element. Corners 0 and 2 lie diagonally opposite, so
  // their mean is the centre: (10, 20) and (50, 40) give (30, 30). Down and up are handled in
  // separate frames, and the second Frames call lets the click take effect before the test goes
  // on. The path must exist, as the result of FindChild is used unchecked.
  void Tap(engine::SceneObject& screen, const std::string& path) {
    engine::Vector2 corners[4];
    screen.FindChild(path)->Rect()->WorldCorners(corners);
    const engine::Vector2 middle = (corners[0] + corners[2]) * 0.5f;
    Engine().PushInput(engine::InputEvent::Down(0, middle));
    Frames(1);
    Engine().PushInput(engine::InputEvent::Up(0, middle));
    Frames(1);
  }
  // Reads the clip keys of the voices playing right now. This works only with the null audio
  // device; the reference cast throws if the engine runs on another one.
  std::vector<std::string> Sounding() {
    auto& device = dynamic_cast<engine::NullAudioDevice&>(Services().Resolve<engine::AudioEngine>().Device());
    std::vector<std::string> keys;
    for (int voice : device.SoundingVoices()) keys.push_back(device.VoiceState(voice).clip->Key());
    return keys;
  }
  bool Sounds(const std::string& key) {
    const auto keys = Sounding();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }
  IInventoryService& Inventory() { return Services().Resolve<IInventoryService>(); }
  IPuzzleRewardService& Rewards() { return Services().Resolve<IPuzzleRewardService>(); }
  EvaluationUIPresenter& Presenter(engine::SceneObject& screen) {
    return *screen.GetComponent<EvaluationUIPresenter>();
  }
};

TEST_F(EvaluationScreen, AFailedRunTellsHowManyWereMissingAndOffersTheShop) {
  engine::SceneObject& screen = Evaluate(KeyLevel(5, 3), 2);
  // Two seconds at 30 frames a second, long enough for stars half a second apart to have appeared
  // if a failed run played them by mistake.
  Frames(60);
  // The 3 in the text fits 5 - 2, the distance to the full count, and not 3 - 2 = 1.
  EXPECT_EQ(TextAt(screen, "Content/Info"), "So close!\nGet 3 more key passengers off the plane.\nTry again!");
  for (const char* star : {"Content/Stars/Star1", "Content/Stars/Star2", "Content/Stars/Star3"}) {
    // Asks for the star's own flag. Its parent Content/Stars is hidden after a failed run, so
    // Shown would be false even if the star had been switched on.
    EXPECT_FALSE(screen.FindChild(star)->ActiveSelf()) << star;
  }
  for (const char* hidden : {"Content/VictoryStarBG", "Content/Rewards", "Content/Stars", "SuccessBackground"}) {
    EXPECT_FALSE(Shown(screen, hidden)) << hidden;
  }
  for (const char* shown : {"Content/ShopSuggestions", "FailureBackground"}) EXPECT_TRUE(Shown(screen, shown)) << shown;
  EXPECT_TRUE(Presenter(screen).RewardWidgets().empty());
  EXPECT_TRUE(Sounds(EvaluationUIPresenter::LostSound));

  auto& shops = Record<UISignals::ShowShopPopUp>();
  auto& returns = Record<GameFlowSignals::ReturnToMap>();
  Tap(screen, "Content/Buttons/Shop");
  ASSERT_EQ(shops.size(), 1u);
  EXPECT_EQ(shops[0].tab, StoreId::ItemStore);
  EXPECT_FALSE(shops[0].pause);
  Tap(screen, "Content/Buttons/Exit");
  EXPECT_EQ(returns.size(), 1u);
  EXPECT_FALSE(Sounds(EvaluationUIPresenter::LostSound)) << "the fanfare stops on the way out";
}

TEST_F(EvaluationScreen, AMediumRunPlaysTwoStarsHalfASecondApartAndPaysItsRewards) {
  engine::SceneObject& screen = Evaluate(KeyLevel(4, 2), 2);
  std::map<int, double> shownAt;
  // Looks at the stars before each step and keeps the first time each one is seen active. The 90
  // frames cover three seconds, so a third star following at the same pace would be caught too.
  for (int frame = 0; frame < 90; ++frame) {
    for (int i = 0; i < 3; ++i) {
      if (!shownAt.contains(i) && screen.FindChild("Content/Stars/Star" + std::to_string(i + 1))->ActiveSelf()) {
        shownAt[i] = Loop().Time();
      }
    }
    Frames(1);
  }
  ASSERT_TRUE(shownAt.contains(0));
  ASSERT_TRUE(shownAt.contains(1));
  EXPECT_FALSE(shownAt.contains(2)) << "MEDIUM is two stars";
  // Half a frame of tolerance pins the interval to an exact frame: half a second is 15 frames, and
  // 14 or 16 would be off by a whole frame and fail.
  EXPECT_NEAR(shownAt[1] - shownAt[0], EvaluationUIPresenter::StarInterval, engine::FrameLoop::FrameDuration / 2);

  EXPECT_EQ(TextAt(screen, "Content/Info"), "Well done!\n2/4\nkey passengers got off in time");
  EXPECT_TRUE(Sounds(EvaluationUIPresenter::VictorySound));
  for (const char* shown : {"Content/VictoryStarBG", "Content/Rewards", "Content/Stars", "SuccessBackground"}) {
    EXPECT_TRUE(Shown(screen, shown)) << shown;
  }
  for (const char* hidden : {"Content/ShopSuggestions", "FailureBackground"}) EXPECT_FALSE(Shown(screen, hidden));

  // The first two stars' air coins are earned now; the third is the level's
  // item, not yet earned.
  const auto& widgets = Presenter(screen).RewardWidgets();
  // There is a widget for each of the three stars, not just for the two earned; the checkmark
  // tells them apart. The count is asserted first because the loop indexes up to 2.
  ASSERT_EQ(widgets.size(), 3u);
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    PuzzleRewardWidget& widget = *widgets[static_cast<size_t>(s - 1)];
    EXPECT_EQ(widget.Object().Parent(), screen.FindChild("Content/Rewards/Box"));
    EXPECT_EQ(widget.checkmark->Object().ActiveSelf(), s <= 2);
    EXPECT_EQ(widget.star->sprite, widget.stars[static_cast<size_t>(s - 1)]);
  }
  // The expected coins come from the reward service, so new amounts there do not break the test.
  // The level is counted from 0 and the star from 1.
  EXPECT_EQ(widgets[0]->Quantity, Rewards().CalculateAirCoinReward(0, 1));
  EXPECT_EQ(widgets[1]->Quantity, Rewards().CalculateAirCoinReward(0, 2));
  EXPECT_EQ(widgets[2]->ammountText->GetText(), "x 225") << "the air coins puzzle_level1 holds";
  EXPECT_EQ(TextAt(screen, "Content/Rewards/BaseReward/Value"),
            "Base reward: " + KMConverter::Convert(Rewards().CalculateAirCoinReward(0, 1)));
}

TEST_F(EvaluationScreen, ReplayWithEnergyLoadsTheSameLevelAndGoesToTheSwapState) {
  ASSERT_GT(Inventory().GetCurrencyValue(CurrencyType::Energy), 0);
  // The last argument is the level index, counted from 0, while the level files count from 1:
  // index 2 loads Level_3.txt, yet MapLevel in the signal stays 2.
  engine::SceneObject& screen = Evaluate(KeyLevel(2, 1), 2, 2);
  std::vector<std::string> order;
  auto& maps = Record<MetaGameSignals::MapSelected>();
  auto& gotos = Record<GameFlowSignals::GotoState>();
  auto& popUps = Record<UISignals::ShowEnergyPopUp>();
  // Three handlers write into one list because the separate recordings cannot show the order
  // between different signal types. The map has to be selected before swap mode starts, and the
  // state change comes last.
  Bus().Subscribe<MetaGameSignals::MapSelected>(&order, 1, [&order](const auto&) { order.push_back("MapSelected"); });
  Bus().Subscribe<GameFlowSignals::StartSwapMode>(&order, 2, [&order](const auto&) { order.push_back("StartSwap"); });
  Bus().Subscribe<GameFlowSignals::GotoState>(&order, 3, [&order](const auto&) { order.push_back("GotoState"); });

  Tap(screen, "Content/Buttons/Replay");
  Frames(3);
  EXPECT_TRUE(popUps.empty());
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0].MapDefintionJson, screentest::LevelText("Level_3.txt"));
  EXPECT_EQ(maps[0].MapLevel, 2);
  EXPECT_EQ(order, (std::vector<std::string>{"MapSelected", "StartSwap", "GotoState"}));
  ASSERT_EQ(gotos.size(), 1u);
  EXPECT_EQ(gotos[0].TargetState, std::type_index(typeid(CoreGameSwapState)));
  EXPECT_FALSE(Assets().IsLoaded("Assets/Data/Level_3.txt")) << "the text is released";
}

TEST_F(EvaluationScreen, ReplayWithoutEnergyLoadsOnlyThroughTheEnergyPopUp) {
  // Uses up the energy one unit per signal. The amount is read once before the loop, so the number
  // of signals is right even if the inventory changes only in later frames; the Frames call before
  // the assertion gives it time to do so.
  for (int i = Inventory().GetCurrencyValue(CurrencyType::Energy); i > 0; --i) {
    Bus().Fire(MetaGameSignals::ConsumeEnergy{});
  }
  Frames(5);
  ASSERT_EQ(Inventory().GetCurrencyValue(CurrencyType::Energy), 0);
  engine::SceneObject& screen = Evaluate(KeyLevel(2, 1), 2);
  auto& maps = Record<MetaGameSignals::MapSelected>();
  auto& gotos = Record<GameFlowSignals::GotoState>();
  auto& popUps = Record<UISignals::ShowEnergyPopUp>();

  Tap(screen, "Content/Buttons/Replay");
  Frames(10);
  // Without energy the tap may only ask for the pop-up. Exactly one request must exist, since its
  // callback is called further down.
  ASSERT_EQ(popUps.size(), 1u);
  EXPECT_TRUE(maps.empty());
  EXPECT_TRUE(gotos.empty());

  // The pop-up calls back once energy was bought, when the screen may be gone.
  screen.Destroy();
  Frames(1);
  // Must carry out the whole load without the presenter or its screen, both destroyed a frame ago.
  // Anything the callback needs has to outlive them.
  popUps[0].callback();
  Frames(3);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0].MapDefintionJson, screentest::LevelText("Level_1.txt"));
  ASSERT_EQ(gotos.size(), 1u);
  EXPECT_EQ(gotos[0].TargetState, std::type_index(typeid(CoreGameSwapState)));
}

TEST_F(EvaluationScreen, AMissingLevelTextStopsTheLoadAndTheScreenStays) {
  // Has to exist before the tap so that it catches the error logged during the load. Index 99
  // leads to Level_100.txt, for which there is no asset.
  engine::CapturingLogSink log;
  engine::SceneObject& screen = Evaluate(KeyLevel(2, 1), 2, 99);
  auto& maps = Record<MetaGameSignals::MapSelected>();
  auto& gotos = Record<GameFlowSignals::GotoState>();
  Tap(screen, "Content/Buttons/Replay");
  Frames(5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Asset with id Assets/Data/Level_100.txt is not loaded."));
  EXPECT_TRUE(maps.empty());
  EXPECT_TRUE(gotos.empty());
  EXPECT_FALSE(screen.IsDestroyed());
  // A failed load must leave the button usable, so the player is not stuck on a screen that no
  // longer reacts.
  EXPECT_TRUE(screen.FindChild("Content/Buttons/Replay")->GetComponent<engine::Button>()->IsUsable());
}

}  // namespace
