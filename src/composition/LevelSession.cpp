/*
 * Carries one level run in a single routine: Initialize starts Run, which logs in, unlocks the
 * level, selects its map, requests the swap state and then waits until the player leaves. Each
 * step moves stage_ on, and a failing step calls Fail and ends the routine. The GotoState handler
 * shares leaving_ with Run: it only sets the flag, and Run's last loop acts on it. The destructor
 * stops the routine if it is still under way.
 */
#include "composition/LevelSession.h"

#include <typeindex>

#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "composition/Main.h"
#include "engine/assets/TextAsset.h"
#include "flow/statemachine/GameStateTransition.h"
#include "flow/states/BootState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/EmptyState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"
#include "services/IAuthenticationService.h"
#include "services/IPlayerDataService.h"
#include "shop/IShopController.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "simulation/model/IGameModel.h"

// The cast to a reference throws std::bad_cast if Main's state is not a BootState. boot_ is
// declared before start_ and so is ready when start_ receives it.
LevelSession::LevelSession(Main& main, IGameStateMachine& gsm, engine::IRoutineRunner& routineRunner,
                           ISignalBus& signalBus, IAssetProvider& assetProvider, IAuthenticationService& authentication,
                           IPlayerDataService& playerData, IShopController& shop, IGameModel& gameModel,
                           LevelSessionSettings settings)
    : boot_(dynamic_cast<BootState&>(main.State<BootState>())),
      gsm_(gsm),
      routineRunner_(routineRunner),
      signalBus_(signalBus),
      assetProvider_(assetProvider),
      playerData_(playerData),
      shop_(shop),
      gameModel_(gameModel),
      settings_(settings),
      start_(boot_, signalBus, authentication, playerData) {
  // The session's own way into the level; the game has none from EmptyState.
  IGameState& empty = main.State<EmptyState>();
  IGameState& swap = main.State<CoreGameSwapState>();
  // Connected here, before the routine can run, so the transition exists by the time Run fires
  // GotoState.
  gsm_.ConnectState(empty, swap, std::make_unique<GameStateTransition>(empty, swap));
  // The tool has no level map of its own: asking for it (or the hub) leaves the level.
  leaveAsked_ = signalBus_.Connect<GameFlowSignals::GotoState>([this](const GameFlowSignals::GotoState& signal) {
    // Requests made before Playing are ignored, so nothing fired during login or level entry can
    // end the session early.
    if (stage_ == Stage::Playing && (signal.TargetState == std::type_index(typeid(MapSelectionState)) ||
                                     signal.TargetState == std::type_index(typeid(HubState)))) {
      leaving_ = true;
    }
  });
}

// Run uses this object's members after every wait, so it must not be resumed once they are gone.
LevelSession::~LevelSession() { running_.Stop(); }

void LevelSession::Initialize() { running_ = routineRunner_.StartRoutine(Run()); }

// This only records the failure; the caller has to co_return itself, or Run would carry on and
// overwrite the stage.
void LevelSession::Fail(std::string why) {
  failure_ = std::move(why);
  stage_ = Stage::Failed;
}

// The data pointer is used unchecked, so this may run only after start_ has finished without
// failing.
void LevelSession::ReachLevel() {
  PlayerData* data = playerData_.PlayerData();
  // A player who already has the level keeps the stored stars, and nothing is uploaded.
  if (static_cast<int>(data->LevelStars.size()) > settings_.level) return;
  // One level after the other, as the evaluation unlocks the next.
  while (static_cast<int>(data->LevelStars.size()) <= settings_.level) {
    // Ends only because each call adds one entry. With level 3 and one entry stored, it writes
    // indices 1, 2 and 3, which leaves four entries.
    data->UpdateLevelStars(static_cast<int>(data->LevelStars.size()), 0);
  }
  playerData_.UploadPlayerData({});
}

engine::Routine LevelSession::Run() {
  co_await start_.Run();
  // A failed start shows in its step, not as an exception, so it has to be asked for after the
  // wait.
  if (start_.CurrentStep() == ToolSessionStart::Step::Failed) {
    Fail(start_.Failure());
    co_return;
  }
  ReachLevel();
  // As the boot does once the player's data is there: the shop pop-ups of the level's states sell from them.
  shop_.PreloadAll();

  // The level pop-up's start, with the level's text loaded by its key.
  stage_ = Stage::EnteringLevel;
  const std::string key = AssetCatalogue::LevelKey(settings_.level);
  co_await assetProvider_.LoadAsset(key);
  // The wait ends whether or not the load worked, so the result is checked before the asset is
  // used.
  if (!assetProvider_.IsLoaded(key)) {
    Fail("the level's text " + key + " could not be loaded (see the log)");
    co_return;
  }
  // Copied into a string of its own, so the asset can be released before the signal is fired.
  const std::string text = assetProvider_.GetAsset<engine::TextAsset>(key)->Text();
  assetProvider_.ReleaseAsset(key);
  signalBus_.Fire(MetaGameSignals::MapSelected(text, settings_.level));
  // Checking straight after Fire relies on the model building its map within that call.
  if (!gameModel_.ActiveMap()) {
    Fail("the game model did not build the level (see the log)");
    co_return;
  }
  signalBus_.Fire(GameFlowSignals::StartSwapMode{});
  signalBus_.Fire(GameFlowSignals::GotoState::To<CoreGameSwapState>());
  for (int frames = 0; !gsm_.IsActive<CoreGameSwapState>(); ++frames) {
    // The state is tested before the count, so entering on the very last frame still succeeds: up
    // to 900 waits, then failure.
    if (frames >= MaxFramesToEnter) {
      Fail("the game did not enter CoreGameSwapState within " + std::to_string(MaxFramesToEnter) +
           " frames (see the log)");
      co_return;
    }
    co_await engine::NextFrame{};
  }

  // From here on the handler accepts requests to leave. The loop also ends if the map or hub state
  // becomes active without such a request having been seen.
  stage_ = Stage::Playing;
  while (!leaving_ && !gsm_.IsActive<MapSelectionState>() && !gsm_.IsActive<HubState>()) co_await engine::NextFrame{};
  stage_ = Stage::Left;
}

const char* ToString(LevelSession::Stage stage) {
  switch (stage) {
    case LevelSession::Stage::Starting:
      return "starting";
    case LevelSession::Stage::LoggingIn:
      return "logging in";
    case LevelSession::Stage::LoadingPlayerData:
      return "loading the player's data";
    case LevelSession::Stage::EnteringLevel:
      return "entering the level";
    case LevelSession::Stage::Playing:
      return "playing";
    case LevelSession::Stage::Left:
      return "left the level";
    case LevelSession::Stage::Failed:
      return "failed";
  }
  // Reached only by a value outside the enum. With no default case, compilers can warn when a new
  // stage is left out above.
  return "starting";
}
