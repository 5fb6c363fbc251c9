/*
 * Adds the editor's state to the game's state machine and then runs the start-up as a coroutine.
 * The constructor does the wiring; Initialize starts Run, which waits for the shared session
 * start, asks the state machine for the editor state and looks once a frame whether it has become
 * active. stage_ holds the progress and failure_ the reason of a failure, so whoever waits for the
 * editor polls these two.
 */
#include "composition/editor/EditorSession.h"

#include "assets/IAssetProvider.h"
#include "composition/Main.h"
#include "composition/editor/EditorState.h"
#include "composition/editor/LevelEditor.h"
#include "composition/editor/TestPlayReturnButton.h"
#include "engine/Engine.h"
#include "flow/statemachine/GameStateTransition.h"
#include "flow/states/BootState.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/EmptyState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"
#include "loading/ILoadingOverlayProvider.h"
#include "services/IAuthenticationService.h"
#include "services/IPlayerDataService.h"
#include "shop/IShopController.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "simulation/model/IGameModel.h"

// boot_ must be declared before start_, which is built from it.
EditorSession::EditorSession(Main& main, engine::Container& c)
    : boot_(dynamic_cast<BootState&>(main.State<BootState>())),
      gsm_(c.Resolve<IGameStateMachine>()),
      routineRunner_(c.Resolve<engine::IRoutineRunner>()),
      shop_(c.Resolve<IShopController>()),
      start_(boot_, c.Resolve<ISignalBus>(), c.Resolve<IAuthenticationService>(), c.Resolve<IPlayerDataService>()) {
  state_ = std::make_shared<EditorState>(c.Resolve<IAssetProvider>(), c.Resolve<LevelEditor>(), c.Resolve<IGameModel>(),
                                         c.Resolve<ISignalBus>(), c.Resolve<engine::Engine>(), c,
                                         c.Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>());
  gsm_.RegisterState(state_);
  returnButton_ = std::make_unique<TestPlayReturnButton>(c.Resolve<engine::Engine>(), gsm_, c.Resolve<LevelEditor>());
  const auto connect = [this](IGameState& source, IGameState& target) {
    gsm_.ConnectState(source, target, std::make_unique<GameStateTransition>(source, target));
  };
  connect(main.State<EmptyState>(), *state_);
  connect(*state_, main.State<CoreGameSimulationState>());
  for (IGameState* back : {&main.State<CoreGameEvaluationState>(), &main.State<CoreGameSwapState>(),
                           &main.State<MapSelectionState>(), &main.State<HubState>()}) {
    connect(*back, *state_);
  }
}

// Run resumes on this object's members, so it is stopped before they go.
EditorSession::~EditorSession() { running_.Stop(); }

void EditorSession::Initialize() { running_ = routineRunner_.StartRoutine(Run()); }

void EditorSession::Fail(std::string why) {
  failure_ = std::move(why);
  stage_ = Stage::Failed;
}

engine::Routine EditorSession::Run() {
  // Test play is graded and stored as a level played from the map.
  co_await start_.Run();
  if (start_.CurrentStep() == ToolSessionStart::Step::Failed) {
    Fail(start_.Failure());
    co_return;
  }
  shop_.PreloadAll();

  stage_ = Stage::Entering;
  // Started as a routine of its own and not awaited, so that the loop below can put a limit on the
  // wait.
  routineRunner_.StartRoutine(gsm_.GotoState(typeid(EditorState)));
  for (int frames = 0; !gsm_.IsActive<EditorState>(); ++frames) {
    // The check comes before the wait: the routine waits at most 900 frames and gives up on the
    // check that finds frames at 900.
    if (frames >= MaxFramesToEnter) {
      Fail("the editor was not entered within " + std::to_string(MaxFramesToEnter) + " frames (see the log)");
      co_return;
    }
    co_await engine::NextFrame{};
  }
  stage_ = Stage::Editing;
}
