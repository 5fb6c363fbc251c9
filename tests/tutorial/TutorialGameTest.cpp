// The tutorial in the whole game on the build's content: the hub's offer,
// loading a tutorial level, and the overlay's steps on a tutorial level's
// swap screen, with the steps handed to it by the test (Begin). A content
// folder with a file left out or written over shows what a damaged tutorial
// level or steps asset does.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "LinkedContent.h"
#include "composition/GameHost.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Text.h"
#include "engine/scene/RectTransform.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/CoreGameSignals.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/model/IGameModel.h"
#include "simulation/model/ISwapHistory.h"
#include "support/TestGame.h"
#include "tutorial/TutorialOverlayUIPresenter.h"
#include "tutorial/TutorialService.h"
#include "ui/popups/ConfirmationPopUIPresenter.h"

namespace {

// Owns one running game and steps it by hand: nothing moves on unless a test runs frames through
// Frames or Until. The pop-up signals are recorded as message keys, so a test can check what was
// asked without looking at the scene.
class TutorialGame : public ::testing::Test {
 protected:
  // Builds a game from scratch and returns once the hub is active and the player data is there.
  // The keys of `written` are content paths and the values the text that replaces the file;
  // `missing` names the files to leave out. It can be called again within a test, as the
  // damaged-asset cases do.
  void Compose(const std::map<std::string, std::string>& written = {}, const std::set<std::string>& missing = {}) {
    // Each composition a new player on a new device.
    tutorialPrompts_.Disconnect();
    errors_.Disconnect();
    // The old host goes before its data and content directories are replaced below, since
    // replacing them deletes the files it was running on.
    host_.reset();
    data_ = std::make_unique<testsupport::TempDirectory>();
    content_ = std::make_unique<flowtest::LinkedContent>(OFFBOARD_CONTENT_DIR, written, missing);
    GameOptions options;
    options.dataDirectory = data_->Path();
    options.headless = true;
    options.contentDirectory = content_->Path();
    host_ = std::make_unique<GameHost>(options);
    // Both connections are made before Start, so that an offer fired on the very first hub entry
    // is recorded too.
    tutorialPrompts_ = Bus().Connect<UISignals::ShowTutorialPopUp>(
        [this](const UISignals::ShowTutorialPopUp& s) { prompts.push_back(s.message); });
    errors_ = Bus().Connect<UISignals::ShowConfirmationPopUp>(
        [this](const UISignals::ShowConfirmationPopUp& s) { confirmations.push_back(s.message); });
    host_->Start();
    ASSERT_TRUE(Until([&] { return Machine().IsActive<HubState>() && Player(); }, 900));
  }

  template <class T>
  T& Resolve() {
    return host_->Services().Resolve<T>();
  }
  ISignalBus& Bus() { return Resolve<ISignalBus>(); }
  IGameStateMachine& Machine() { return Resolve<IGameStateMachine>(); }
  // A cast to a reference throws std::bad_cast if another implementation is registered, so a test
  // never goes on with a null service.
  TutorialService& Tutorial() { return dynamic_cast<TutorialService&>(Resolve<ITutorialService>()); }
  PlayerData* Player() { return Resolve<IPlayerDataService>().PlayerData(); }
  void Frames(int n) {
    testsupport::RunFrames(host_->Loop(), n, [] {});
  }
  // The condition is checked before each frame and once more after the last, so one that already
  // holds costs no frame. Running out of frames returns false and fails nothing by itself; the
  // caller has to assert it.
  bool Until(const std::function<bool()>& done, int frames = 300) {
    return testsupport::RunFramesUntil(host_->Loop(), done, frames, [] {});
  }
  // Objects marked as destroyed are passed over, so a dialog that was just closed is not mistaken
  // for an open one of the same name. Null when no live root has the name.
  engine::SceneObject* Root(const std::string& name) {
    for (auto* root : Resolve<engine::Engine>().GetScene().Roots()) {
      if (!root->IsDestroyed() && root->Name() == name) return root;
    }
    return nullptr;
  }
  // Null both when there is no such root and when the root carries no confirmation presenter.
  ConfirmationPopUIPresenter* Dialog(const std::string& root) {
    engine::SceneObject* object = Root(root);
    return object ? object->GetComponent<ConfirmationPopUIPresenter>() : nullptr;
  }
  // Enters the hub anew by way of the map selection. Without the detour the wait for HubState
  // would hold at once for a game already in the hub, and no new entry would be tested.
  void Hub() {
    Bus().Fire(GameFlowSignals::GotoState::To<MapSelectionState>());
    ASSERT_TRUE(Until([&] { return Machine().IsActive<MapSelectionState>(); }));
    Bus().Fire(GameFlowSignals::GotoState::To<HubState>());
    ASSERT_TRUE(Until([&] { return Machine().IsActive<HubState>(); }));
  }
  // Accepts the prompt; waits for the first tutorial level's overlay.
  TutorialOverlayUIPresenter* AcceptAndWaitForTheOverlay() {
    ConfirmationPopUIPresenter* prompt = Dialog("TutorialPopUp");
    EXPECT_NE(prompt, nullptr);
    if (!prompt) return nullptr;
    prompt->Confirm();
    TutorialOverlayUIPresenter* overlay = nullptr;
    // The result is dropped on purpose: after a timeout the overlay is still null, which the
    // callers assert. The cast gives null in any other state, so polling is harmless while the
    // level loads.
    Until(
        [&] {
          auto* swap = dynamic_cast<CoreGameSwapState*>(Machine().ActiveState());
          overlay = swap ? swap->TutorialOverlay() : nullptr;
          return overlay != nullptr;
        },
        300);
    return overlay;
  }
  // The cell must lie on the active map, as its field is used without a check; an empty cell gives
  // null.
  IGridEntity* EntityAt(int x, int y) { return Resolve<IGameModel>().ActiveMap()->GetGridField(x, y)->ActiveEntity(); }
  // What a drop does to the model: the passenger lands, a swap is counted and remembered.
  void Drop(CellPosition from, CellPosition to) {
    // Runs no frame itself. The overlay judges the move during these calls, so a test can read the
    // step right after a drop, while a wrong move is still on the board until the next frame.
    IGridEntity* entity = EntityAt(from.x, from.y);
    ASSERT_NE(entity, nullptr);
    entity->TeleportTo(to);
    Resolve<IGameModel>().Swap();
    Resolve<ISwapHistory>().RegisterMove(from, to);
  }

  // Grows over the whole test, across repeated Compose calls as well; a test that composes more
  // than once clears the list it compares.
  std::vector<std::string> prompts;
  std::vector<std::string> confirmations;

 private:
  // Members are destroyed from the last to the first, so the host is gone before the content and
  // data directories it reads and writes are deleted.
  std::unique_ptr<testsupport::TempDirectory> data_;
  std::unique_ptr<flowtest::LinkedContent> content_;
  std::unique_ptr<GameHost> host_;
  // Go before the host whose bus they are on.
  engine::ScopedConnection tutorialPrompts_;
  engine::ScopedConnection errors_;
};

// Targets, cell lists and the box position stay at their defaults; a test that needs them sets
// them on the returned step.
TutorialStep Step(TutorialStepCondition condition, std::vector<TutorialStepAction> actions = {},
                  std::string message = "") {
  TutorialStep step;
  step.condition = condition;
  step.actions = std::move(actions);
  step.message = std::move(message);
  return step;
}

// The prompt count tells the hub entries apart: one after Compose, two after an entry with the
// first offer unanswered, and still two after an entry that follows the refusal.
TEST_F(TutorialGame, ANewPlayerIsOfferedItAtEveryHubEntryUntilDecliningEndsItForGood) {
  Compose();
  EXPECT_EQ(prompts, (std::vector<std::string>{"tutorial_popup"}));
  EXPECT_EQ(Dialog("TutorialPopUp")->MessageText()->GetText(), "Would you like to play the tutorial?");
  Hub();  // not answered: offered again
  EXPECT_EQ(prompts.size(), 2u);
  Dialog("TutorialPopUp")->Cancel();
  // A progress of -1 marks the tutorial as declined; from 0 up it is the index of the level to
  // play.
  EXPECT_EQ(Player()->TutorialProgress, -1);
  EXPECT_FALSE(Tutorial().TutorialInProgress());
  Frames(20);
  Hub();
  EXPECT_EQ(prompts.size(), 2u);
}

TEST_F(TutorialGame, AcceptingLoadsTheFirstTutorialLevelAsLevelZeroAndSpendsNoEnergy) {
  Compose();
  // Read before accepting, so that the comparison further down covers the whole way into the
  // level.
  const int energy = Resolve<IInventoryService>().GetCurrencyValue(CurrencyType::Energy);
  TutorialOverlayUIPresenter* overlay = AcceptAndWaitForTheOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(Tutorial().TutorialInProgress());
  EXPECT_EQ(Resolve<IGameModel>().Level(), 0);
  EXPECT_EQ(Resolve<IGameModel>().ActiveMap()->TotalSwaps(), 1);  // Tutorial_1's
  EXPECT_EQ(Player()->TutorialProgress, 0);
  EXPECT_EQ(Tutorial().CurrentStep(), 1);  // the first step is shown
  // Half a minute is not needed here: thirty more frames give a late energy charge the chance to
  // show up before the amount is compared.
  Frames(30);
  EXPECT_EQ(Resolve<IInventoryService>().GetCurrencyValue(CurrencyType::Energy), energy);
  // Moving on while a level loads is ignored.
  Tutorial().NextTutorial(false);
  // The first call moves the progress from 0 to 1 and locks the service while the next level
  // loads. The second call meets the lock, so the progress stays at 1 instead of reaching 2.
  EXPECT_TRUE(Tutorial().Locked());
  Tutorial().NextTutorial(false);
  EXPECT_EQ(Player()->TutorialProgress, 1);
}

TEST_F(TutorialGame, AFinishedTutorialIsNotOfferedAndOnlyClearsTheFlag) {
  Compose();
  // The prompt from Compose is answered first, which sets the progress to -1; the next line then
  // overwrites it with the finished value. The count of one below is therefore that first prompt,
  // and the new hub entry adds none.
  Dialog("TutorialPopUp")->Cancel();
  Player()->TutorialProgress = ITutorialService::MAX_TUTORIALS;
  Frames(20);
  Hub();
  EXPECT_EQ(prompts.size(), 1u);
  EXPECT_FALSE(Tutorial().TutorialInProgress());
}

// A level or steps asset that cannot be used: an error pop-up over the hub,
// the progress as it was until the player answers it.
TEST_F(TutorialGame, ADamagedLevelOrStepsAssetBringsTheHubWithAnErrorAndTheProgressKept) {
  // One damaged content folder: the files written over, the files left out, and a piece of text
  // that must appear in the error log.
  struct Case {
    const char* name;
    std::map<std::string, std::string> written;
    std::set<std::string> missing;
    const char* logged;
  };
  // Two cases break the level and two its steps. The broken level is valid JSON but puts a wall at
  // x 7 on a board 3 wide. The damaged steps are valid JSON with an unknown condition name, while
  // "{steps" does not parse at all, so each stage of loading gets its own failure.
  const std::vector<Case> cases = {
      {"level missing", {}, {"Tutorial_1.txt"}, "Tutorial_1 cannot be loaded"},
      {"level broken",
       {{"Tutorial_1.txt", R"({"Size": {"x": 3, "y": 3}, "WallFields": [{"x": 7, "y": 0}]})"}},
       {},
       "Tutorial_1 is no level that can be built"},
      {"steps damaged",
       {{"Assets/Data/Tutorial/TutorialSteps_1.json", R"({"steps": [{"condition": "WAVE"}]})"}},
       {},
       "steps[0].condition: unknown name \"WAVE\""},
      {"steps not JSON",
       {{"Assets/Data/Tutorial/TutorialSteps_1.json", "{steps"}},
       {},
       "the step overlay cannot be shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left its own error message in the list, which would end the wait below
    // before this case had failed.
    confirmations.clear();
    // Created anew for each case and before the game is composed, so the messages searched below
    // belong to this case alone.
    engine::CapturingLogSink log;
    Compose(c.written, c.missing);
    ASSERT_NE(Dialog("TutorialPopUp"), nullptr);
    Dialog("TutorialPopUp")->Confirm();
    ASSERT_TRUE(Until([&] { return !confirmations.empty(); }, 600));
    EXPECT_TRUE(Machine().IsActive<HubState>());
    EXPECT_EQ(confirmations, (std::vector<std::string>{"tutorial_error_popup"}));
    EXPECT_EQ(Player()->TutorialProgress, 0);
    EXPECT_FALSE(Tutorial().TutorialInProgress());
    // Other errors may be logged around the expected one, so one matching message anywhere in the
    // list is enough.
    bool found = false;
    for (const auto& message : log.Messages(engine::LogLevel::Error)) {
      found = found || message.find(c.logged) != std::string::npos;
    }
    EXPECT_TRUE(found) << c.logged;
    // Answering no declines the tutorial, as the prompt's skip does.
    ASSERT_NE(Dialog("ConfirmationPopUp"), nullptr);
    Dialog("ConfirmationPopUp")->Cancel();
    EXPECT_EQ(Player()->TutorialProgress, -1);
  }
}

// Starts each test on the overlay of the first tutorial level, reached the way a player reaches
// it, and then swaps the authored steps for the test's own. The board under it stays the real
// Tutorial_1, so the cells used in the tests must fit its layout.
class TutorialOverlay : public TutorialGame {
 protected:
  void SetUp() override {
    Compose();
    overlay = AcceptAndWaitForTheOverlay();
    // A fatal failure in SetUp keeps the test body from running, so the tests use the overlay
    // without checking it again.
    ASSERT_NE(overlay, nullptr);
  }
  // The level's own first step has already been counted, so the counter goes back to 0 before
  // Begin. Begin shows the first new step and counts it, which makes CurrentStep the one-based
  // number of the step on screen: 1 right after Run, 2 after one Next.
  void Run(std::vector<TutorialStep> steps) {
    Tutorial().SetCurrentStep(0);
    overlay->Begin(TutorialSteps{std::move(steps)});
  }
  float BlockerWidth(engine::SceneObject* blocker) { return blocker->Rect()->sizeDelta.x; }
  float BlockerHeight(engine::SceneObject* blocker) { return blocker->Rect()->sizeDelta.y; }
  engine::Vector2 Playfield() { return overlay->playfield->Rect()->GetRect().Size(); }

  TutorialOverlayUIPresenter* overlay = nullptr;
};

TEST_F(TutorialOverlay, TapStepsMessagesAndTheThreePlacesOfTheBox) {
  TutorialStep south = Step(TutorialStepCondition::TAP, {}, "tutorial_1_welcome");
  TutorialStep center = south;
  center.textBoxPosition = TutorialStep::TextBoxPosition::CENTER;
  TutorialStep north = south;
  north.textBoxPosition = TutorialStep::TextBoxPosition::NORTH;
  Run({south, center, north, Step(TutorialStepCondition::TAP), Step(TutorialStepCondition::END)});
  const float height = Playfield().y;
  // The shares follow the order of the steps, south, center and north. On a playfield 900 high the
  // box would stand at 300, 450 and 600.
  for (float share : {1.0f / 3.0f, 0.5f, 2.0f / 3.0f}) {
    EXPECT_TRUE(overlay->messageBox->ActiveSelf());
    EXPECT_FALSE(overlay->nextButton->ActiveSelf());  // a message: its own control goes on
    EXPECT_TRUE(overlay->messageButton->ActiveSelf());
    EXPECT_EQ(overlay->messageText->GetText(), "Welcome aboard! Your job: get the passengers off the plane in time.");
    EXPECT_FLOAT_EQ(overlay->messageBox->Rect()->anchoredPosition.y, height * share);
    overlay->Next();
  }
  EXPECT_FALSE(overlay->messageBox->ActiveSelf());
  EXPECT_TRUE(overlay->nextButton->ActiveSelf());  // no message: the next button
  // The fourth Next leaves the step without a message and shows the END step, the fifth and last.
  overlay->Next();
  EXPECT_EQ(Tutorial().CurrentStep(), 5);
  overlay->Next();  // an END step cannot be skipped, nor can steps run out
  EXPECT_EQ(Tutorial().CurrentStep(), 5);
}

TEST_F(TutorialOverlay, BlockersCoverThePlayfieldOpenAHoleAroundSpotlightOneAndAStartBlocksAgain) {
  TutorialStep focus = Step(TutorialStepCondition::TAP, {TutorialStepAction::FOCUS_OBJECT_1});
  focus.target = "GridCell1_2";
  TutorialStep missing = Step(TutorialStepCondition::TAP, {TutorialStepAction::FOCUS_OBJECT_2});
  missing.target2 = "NoSuchThing";
  Run({Step(TutorialStepCondition::TAP, {TutorialStepAction::UNBLOCK_SCREEN}), focus, missing,
       Step(TutorialStepCondition::START_SIMULATION), Step(TutorialStepCondition::END)});
  // The first step unblocks the screen, so the side blockers have no width and the board is free.
  for (auto* blocker : {overlay->blockerLeft, overlay->blockerRight}) EXPECT_EQ(BlockerWidth(blocker), 0.0f);
  overlay->Next();
  Frames(2);
  ASSERT_NE(overlay->FocusTarget(1), nullptr);
  EXPECT_EQ(overlay->FocusTarget(1)->Name(), "GridCell1_2");
  const engine::Vector2 size = Playfield();
  const engine::Vector2 hole = overlay->spotlight->Rect()->GetRect().Size();
  // The two side blockers and the hole together fill the width, and the same goes for the height
  // below. With a playfield 800 wide and a hole of 100, the sides would share 700. Half a unit is
  // allowed for rounding.
  EXPECT_NEAR(BlockerWidth(overlay->blockerLeft) + BlockerWidth(overlay->blockerRight) + hole.x, size.x, 0.5f);
  EXPECT_NEAR(BlockerHeight(overlay->blockerTop) + BlockerHeight(overlay->blockerBottom) + hole.y, size.y, 0.5f);
  // A name that matches nothing: a warning, the spotlight without a target,
  // and the step still ends by its condition.
  engine::CapturingLogSink log;
  // The log is captured from just before this step, so the first warning in it is the one about
  // the missing target.
  overlay->Next();
  EXPECT_EQ(overlay->FocusTarget(2), nullptr);
  EXPECT_TRUE(overlay->spotlight2->ActiveSelf());
  ASSERT_FALSE(log.Messages(engine::LogLevel::Warning).empty());
  EXPECT_NE(log.Messages(engine::LogLevel::Warning)[0].find("'NoSuchThing'"), std::string::npos);
  overlay->Next();
  EXPECT_TRUE(overlay->WaitForSimulation());
  int starts = 0;
  // Connected only after the start step is on screen, so the count shows that it is the Next below
  // that starts the run.
  auto counted = Bus().Connect<GameFlowSignals::StartSimulationMode>(
      [&](const GameFlowSignals::StartSimulationMode&) { ++starts; });
  overlay->Next();  // the start step's Next starts the simulation
  EXPECT_EQ(starts, 1);
  // The left blocker is back to half the width and the top one to half the height, so the hole
  // from the earlier step is closed.
  EXPECT_FLOAT_EQ(BlockerWidth(overlay->blockerLeft), size.x / 2.0f);
  EXPECT_FLOAT_EQ(BlockerHeight(overlay->blockerTop), size.y / 2.0f);
}

// A player's move onto a forbidden or an unlisted cell is taken back at the
// end of the frame and the step waits; the accepted cell passes it; with no
// accepted cells any move passes.
TEST_F(TutorialOverlay, PlayerMovesAreJudgedByTheirCellAndWrongOnesTakenBack) {
  TutorialStep move = Step(TutorialStepCondition::PLAYER_MOVE_ENTITY, {TutorialStepAction::UNBLOCK_SCREEN});
  move.acceptedMoves = {{4, 1}};
  move.forbiddenMoves = {{5, 3}};
  TutorialStep any = Step(TutorialStepCondition::PLAYER_MOVE_ENTITY);
  Run({move, any, Step(TutorialStepCondition::END)});
  IMap& map = *Resolve<IGameModel>().ActiveMap();
  // Tutorial_1 allows a single swap, while this test drops four times and keeps two of the drops.
  map.SetTotalSwaps(5);
  // The first cell is on the forbidden list and the second on neither list; with accepted cells
  // given, both are refused.
  for (CellPosition wrong : {CellPosition{5, 3}, CellPosition{6, 1}}) {
    Drop({1, 2}, wrong);
    EXPECT_EQ(Tutorial().CurrentStep(), 1);
    // The move is taken back only when the frame ends. Afterwards the passenger stands on its old
    // cell again and the swap is refunded, so a wrong try costs the player nothing.
    Frames(1);
    EXPECT_NE(EntityAt(1, 2), nullptr) << wrong.x << "," << wrong.y << " taken back";
    EXPECT_EQ(map.UsedSwaps(), 0);
  }
  Drop({1, 2}, {4, 1});
  EXPECT_EQ(Tutorial().CurrentStep(), 2);
  // The same frame that undid the wrong moves runs here too, to show that an accepted one stays.
  Frames(1);
  EXPECT_NE(EntityAt(4, 1), nullptr);
  // The cell was forbidden in the first step; the lists belong to their own step, and the second
  // has none.
  Drop({4, 1}, {5, 3});  // any cell passes now
  EXPECT_EQ(Tutorial().CurrentStep(), 3);
}

// In the run the overlay watches the walkers: moves onto forbidden or
// unlisted cells are ignored, the first onto an accepted one passes.
TEST_F(TutorialOverlay, EntityMovesPassOnTheFirstArrivalOnAnAcceptedCell) {
  TutorialStep watch = Step(TutorialStepCondition::ENTITY_MOVE);
  watch.acceptedMoves = {{3, 3}};
  watch.forbiddenMoves = {{3, 2}};
  Run({watch, Step(TutorialStepCondition::END)});
  IGridEntity* walker = EntityAt(2, 3);
  ASSERT_NE(walker, nullptr);
  // No frame runs in this test: the overlay hears of each arrival as it happens. The first cell is
  // forbidden and the second unlisted, and neither moves the step on.
  walker->TeleportTo({3, 2});
  walker->TeleportTo({3, 1});
  EXPECT_EQ(Tutorial().CurrentStep(), 1);
  walker->TeleportTo({3, 3});
  EXPECT_EQ(Tutorial().CurrentStep(), 2);
}

TEST_F(TutorialOverlay, PauseAndPlayStopAndStartTheClock) {
  std::vector<std::string> clock;
  auto stops = Bus().Connect<CoreGameSignals::StopSimulationTimer>(
      [&](const CoreGameSignals::StopSimulationTimer&) { clock.push_back("stop"); });
  auto starts = Bus().Connect<CoreGameSignals::StartSimulationTimer>(
      [&](const CoreGameSignals::StartSimulationTimer&) { clock.push_back("start"); });
  // The actions of a step run when it is shown, so "stop" is recorded during Run and "start" by
  // the Next that brings the second step.
  Run({Step(TutorialStepCondition::TAP, {TutorialStepAction::PAUSE}),
       Step(TutorialStepCondition::END, {TutorialStepAction::PLAY})});
  overlay->Next();
  EXPECT_EQ(clock, (std::vector<std::string>{"stop", "start"}));
}

// Abort asks first; while it asks a running clock waits, and staying starts
// it again; leaving declines the tutorial for good and goes to the hub.
TEST_F(TutorialOverlay, AbortAsksFirstHoldsTheClockAndLeavingGoesToTheHub) {
  std::vector<std::string> clock;
  auto stops = Bus().Connect<CoreGameSignals::StopSimulationTimer>(
      [&](const CoreGameSignals::StopSimulationTimer&) { clock.push_back("stop"); });
  auto starts = Bus().Connect<CoreGameSignals::StartSimulationTimer>(
      [&](const CoreGameSignals::StartSimulationTimer&) { clock.push_back("start"); });
  // The overlay has to see the clock running, as only a running clock is stopped and started again
  // around the question. The entry this signal leaves in the list is cleared before the check.
  Bus().Fire(CoreGameSignals::StartSimulationTimer{});
  clock.clear();
  overlay->AbortTutorial();
  EXPECT_EQ(confirmations, (std::vector<std::string>{"confirmation_popup_header"}));
  EXPECT_EQ(clock, (std::vector<std::string>{"stop"}));
  ASSERT_NE(Dialog("ConfirmationPopUp"), nullptr);
  Dialog("ConfirmationPopUp")->Cancel();
  EXPECT_EQ(clock, (std::vector<std::string>{"stop", "start"}));
  EXPECT_EQ(Player()->TutorialProgress, 0);
  // Lets the answered dialog go, so that the wait below finds the second one and not the first.
  Frames(20);

  overlay->AbortTutorial();
  ASSERT_TRUE(Until([&] { return Dialog("ConfirmationPopUp") != nullptr; }));
  Dialog("ConfirmationPopUp")->Confirm();
  EXPECT_EQ(Player()->TutorialProgress, -1);
  EXPECT_FALSE(Tutorial().TutorialInProgress());
  // Leaving the level takes a number of frames, whereas the progress and the flag above have
  // changed as soon as the question is answered.
  EXPECT_TRUE(Until([&] { return Machine().IsActive<HubState>(); }, 600));
}

}  // namespace
