/*
 * Takes one level from loading to its grade, with phase_ as the shared state. Start checks the
 * level and launches Begin, which loads the assets, has the model activate the map and builds the
 * swap board. StartSimulation launches BeginSimulation, which replaces that board and listens for
 * ticks and for the evaluation that fills outcome_. Undo and StartSimulation act only when phase_
 * allows it, while OnFrame turns the phase into the hud's texts each frame. Fail may end loading
 * or the run with a message.
 */
#include "Playground.h"

#include <algorithm>

#include "assets/AssetCatalogue.h"
#include "board/BoardInstaller.h"
#include "board/input/BoardInputBindings.h"
#include "board/input/DragDropSystem.h"
#include "board/views/InGameCameraFitter.h"
#include "board/views/MapView.h"
#include "composition/Installers.h"
#include "engine/Engine.h"
#include "engine/render/Text.h"
#include "engine/routines/RoutineRunner.h"
#include "flow/statemachine/GameStateMachine.h"
#include "signals/Signals.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/evaluation/EvaluationResults.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/level/IMapLoader.h"
#include "simulation/level/LevelDefinitionError.h"
#include "simulation/level/MapConfigJson.h"
#include "simulation/model/IGameModel.h"
#include "simulation/model/ISwapHistory.h"
#include "ui/PopUpManager.h"

namespace {

// Tags of the playground's own subscriptions.
enum Tag { TickTag = 1, EvaluationTag };

// What the swap and simulation states load for the board, in their order,
// and the playground's own screen.
std::vector<std::string> BoardKeys() {
  std::vector<std::string> keys(AssetCatalogue::BoardElementKeys.begin(), AssetCatalogue::BoardElementKeys.end());
  // Part of the same list, so a missing hud asset fails the start just as a missing board piece
  // does.
  keys.push_back(Playground::HudKey);
  return keys;
}

// Entities without values are skipped, not dereferenced.
int KeyCharactersOut(const IMap& map) {
  return static_cast<int>(
      std::count_if(map.DeboardedEntities().begin(), map.DeboardedEntities().end(),
                    [](const IGridEntity* e) { return e->Values() && e->Values()->IsKeyCharacter; }));
}

// The result's number is the count of filled stars: 2 gives two filled and one hollow, 0 gives
// three hollow.
std::string Stars(Evaluation result) {
  std::string stars;
  for (int i = 0; i < 3; ++i) stars += i < static_cast<int>(result) ? "\u2605" : "\u2606";
  return stars;
}

}  // namespace

const char* ToString(Playground::Phase phase) {
  switch (phase) {
    case Playground::Phase::Loading:
      return "loading";
    case Playground::Phase::Swap:
      return "swap";
    case Playground::Phase::Simulation:
      return "simulation";
    case Playground::Phase::Finished:
      return "finished";
    case Playground::Phase::Failed:
      return "failed";
  }
  return "loading";
}

// As in the game, with the pop-up manager the drag-and-drop consults.
Playground::Playground(const engine::EngineOptions& engineOptions)
    : host_([&engineOptions](engine::Container& container) {
        using engine::Container;
        SimulationHost::BindEngineAndAssets(container, engineOptions);
        container.BindSingle<IGameStateMachine, GameStateMachine>([](Container& c) {
          return std::make_unique<GameStateMachine>(c.Resolve<engine::IRoutineRunner>(), c.Resolve<ISignalBus>());
        });
        container.BindSingle<IPopUpManager, PopUpManager>([](Container& c) {
          return std::make_unique<PopUpManager>(c.Resolve<ISignalBus>(), c.Resolve<IAssetProvider>(),
                                                c.Resolve<IGameStateMachine>());
        });
        BoardInputBindings::Install(container);
        BoardInstaller::RegisterComponents();
      }),
      phaseSteps_(container_.Resolve<ISignalBus>(), container_.Resolve<IGridEntityTickManager>(),
                  container_.Resolve<IGameModel>()) {
  container_.Resolve<IPopUpManager>();
  // The host ticks the container first; the playground's own step follows.
  perFrame_ = loop_.Add(engine::FramePhase::Update, [this] { OnFrame(); });
  keyHandler_ = Engine().Events().UnhandledKey().Add([this](engine::Key key) { OnKey(key); });
}

// The callbacks capture this, so they must go before the object does. The two bus subscriptions
// are made only in BeginSimulation, so this also runs when neither exists.
Playground::~Playground() {
  Engine().Events().UnhandledKey().Remove(keyHandler_);
  loop_.Remove(perFrame_);
  Bus().TryUnsubscribe<CoreGameSignals::SimulationTick>(this, TickTag);
  Bus().TryUnsubscribe<GameFlowSignals::StartEvaluationMode>(this, EvaluationTag);
}

engine::Engine& Playground::Engine() { return container_.Resolve<engine::Engine>(); }
ISignalBus& Playground::Bus() { return container_.Resolve<ISignalBus>(); }
// Dereferences without a check, so call it only once the model has a map. StatusLine, which also
// runs before that, asks the model itself.
IMap& Playground::ActiveMap() { return *container_.Resolve<IGameModel>().ActiveMap(); }

bool Playground::Start(const LevelFile& file, std::string& error) {
  try {
    // Called for its exception alone, the parsed config is dropped. Only LevelDefinitionError
    // becomes a false return; other exceptions reach the caller.
    MapConfigJson::Parse(file.text);
    // Built once here for the message; the game model logs only.
    container_.Resolve<IMapLoader>().LoadFromJson(file.text);
  } catch (const LevelDefinitionError& failure) {
    error = failure.what();
    return false;
  }
  // The handle is kept so that OnFrame can tell when loading stopped early.
  loading_ = container_.Resolve<engine::IRoutineRunner>().StartRoutine(Begin(file));
  return true;
}

// No way leads back to Swap from here, so Undo and StartSimulation stay refused and Escape is the
// one key that still acts.
void Playground::Fail(std::string message) {
  failure_ = std::move(message);
  phase_ = Phase::Failed;
}

// Takes the file by value: the routine goes on after Start has returned, when a reference could
// dangle.
engine::Routine Playground::Begin(LevelFile file) {
  auto& assets = container_.Resolve<IAssetProvider>();
  const std::vector<std::string> keys = BoardKeys();
  co_await assets.LoadAssets(keys);
  for (const std::string& key : keys) {
    // The wait itself reports no failure here, so each key is checked and the first missing one is
    // named.
    if (!assets.IsLoaded(key)) {
      Fail("the board asset " + key + " could not be loaded");
      co_return;
    }
  }

  // The level pop-up's start: the map is built, then the swap phase begins.
  Bus().Fire(MetaGameSignals::MapSelected(file.text, file.levelNumber));
  // Tested right after Fire, so the model's handler must have run within that call.
  if (!container_.Resolve<IGameModel>().ActiveMap()) {
    Fail("the game model did not activate the map");
    co_return;
  }
  // A passenger whose view key is no board asset would stop the board half built.
  for (IGridEntity* entity : ActiveMap().GetCurrentGridEntities()) {
    if (!assets.IsLoaded(entity->AssetId())) {
      Fail("the board asset " + entity->AssetId() + " of the passenger on " + DescribeCell(entity->GridPosition()) +
           " could not be loaded");
      co_return;
    }
  }
  try {
    Bus().Fire(GameFlowSignals::StartSwapMode{});
    BuildBoard();
    // Made after the first board, so BuildBoard still finds hud_ null at that point and moves the
    // hud to the front only for the simulation board.
    hud_ = assets.GetAssetInstance(HudKey);
    if (auto* status = hud_->FindChild("TopBar/Status")) status_ = status->GetComponent<engine::Text>();
    if (auto* hint = hud_->FindChild("BottomBar/Hint")) hint_ = hint->GetComponent<engine::Text>();
    dragDrop_ = container_.Make<DragDropSystem>();
  } catch (const std::exception& error) {
    Fail(std::string("the board could not be loaded: ") + error.what());
    co_return;
  }
  // Set last, so keys pressed during loading do nothing. It must still be set before the routine
  // ends, or OnFrame would take the finished routine for a failed one.
  phase_ = Phase::Swap;
}

// Runs once for each phase's board. It overwrites boardObject_, so the previous instance must be
// released beforehand.
void Playground::BuildBoard() {
  auto& assets = container_.Resolve<IAssetProvider>();
  boardObject_ = assets.GetAssetInstance(AssetCatalogue::GameElements::MapView);
  board_ = boardObject_->GetComponent<MapView>();
  if (!board_) return;
  // Room above and below the cabin for the status bar, the door buttons and the hint.
  if (board_->MapCam) {
    if (auto* fitter = board_->MapCam->GetComponent<Utility::InGameCameraFitter>()) {
      const float cabinHeight = static_cast<float>(ActiveMap().SizeY()) * MapView::GridCellYSize;
      // Only ever widens the margin: for a cabin 20 units high the share is 5, so a margin of 3
      // becomes 5 and one of 6 stays.
      fitter->verticalMargin = std::max(fitter->verticalMargin, HudMarginShare * cabinHeight);
    }
  }
  board_->Load(ActiveMap());
  // The hud is drawn over the board.
  if (hud_) hud_->SetAsLastSibling();
}

void Playground::Undo() {
  // An undo in the middle of a drag would change the seating under the passenger being held.
  if (phase_ != Phase::Swap || (dragDrop_ && dragDrop_->ActiveDragObject())) return;
  container_.Resolve<ISwapHistory>().Undo(false);
}

void Playground::StartSimulation() {
  if (phase_ != Phase::Swap || (dragDrop_ && dragDrop_->ActiveDragObject())) return;
  // Changed before the routine starts, so a second Space finds the phase already left and cannot
  // start a second run.
  phase_ = Phase::Simulation;
  container_.Resolve<engine::IRoutineRunner>().StartRoutine(BeginSimulation());
}

engine::Routine Playground::BeginSimulation() {
  // The swap phase ends: no more dragging, its board goes.
  Bus().Fire(GameFlowSignals::StartSimulationMode{});
  // Dragging is shut down while the board's objects still exist; the board is released only after
  // that.
  dragDrop_->ShutDown();
  dragDrop_.reset();
  phaseSteps_.ExitSwap();
  container_.Resolve<IAssetProvider>().ReleaseInstance(boardObject_);
  // Cleared at once because the instance is gone: Board() returns null until the simulation board
  // is built, at least over the frame waited for below.
  boardObject_ = nullptr;
  board_ = nullptr;
  co_await engine::NextFrame{};

  // What the simulation state does on entering.
  Bus().Subscribe<GameFlowSignals::StartEvaluationMode>(this, EvaluationTag, [this](const auto&) {
    const auto results = EvaluationResults::ForMap(ActiveMap());
    ScenarioOutcome outcome;
    outcome.result = results->Result();
    outcome.deboardedKeyCharacters = results->DeboardedCharactersCount();
    outcome.totalKeyCharacters = results->TotalKeyCharacters();
    outcome.required = results->RequiredKeyCharacters();
    outcome.ticks = ticks_;
    outcome.usedSwaps = ActiveMap().UsedSwaps();
    outcome.remainingTurns = ActiveMap().RemainingTurns();
    outcome_ = outcome;
    // Follows outcome_, which StatusLine needs for the final line. It also keeps the tick limit
    // below from failing a run that has ended.
    phase_ = Phase::Finished;
    // The run is decided: the doors no longer matter.
    for (const char* door : {"DoorUp", "DoorDown"}) {
      if (engine::SceneObject* button = hud_ ? hud_->FindChild(door) : nullptr) button->SetActive(false);
    }
  });
  phaseSteps_.EnterSimulation();
  try {
    BuildBoard();
  } catch (const std::exception& error) {
    // The simulation has already been entered, so it is left again before the failure is recorded.
    phaseSteps_.ExitSimulation();
    Fail(std::string("the board could not be loaded: ") + error.what());
    co_return;
  }
  if (board_) phaseSteps_.ShowSimulationBoard(*board_);
  // Subscribed last, so every entity has acted when it counts.
  Bus().Subscribe<CoreGameSignals::SimulationTick>(this, TickTag, [this](const auto&) {
    ++ticks_;
    // With a limit of 1000, the 1000th tick fails a run still in Simulation. Once the phase is
    // Finished or Failed, further ticks are only counted.
    if (ticks_ >= MaxTicks && phase_ == Phase::Simulation) {
      phaseSteps_.ExitSimulation();
      Fail("the run has not ended after " + std::to_string(MaxTicks) + " ticks");
    }
  });
}

void Playground::OnKey(engine::Key key) {
  switch (key) {
    case engine::Key::U:
      Undo();
      break;
    case engine::Key::Space:
    case engine::Key::Return:
      StartSimulation();
      break;
    case engine::Key::Escape:
      loop_.RequestQuit();
      break;
    default:
      break;
  }
}

std::string Playground::StatusLine() const {
  // The cast lets this const method call Resolve; the map is only read.
  auto* model = const_cast<engine::Container&>(container_).Resolve<IGameModel>().ActiveMap();
  // Comes before the map test, since a failure can happen with or without an active map.
  if (phase_ == Phase::Failed) return "Stopped: " + failure_;
  if (!model) return "Loading the cabin...";
  const IMap& map = *model;
  if (phase_ == Phase::Finished && outcome_) {
    return std::string(ToString(outcome_->result)) + "  " + Stars(outcome_->result) + "   Key characters out " +
           std::to_string(outcome_->deboardedKeyCharacters) + "/" + std::to_string(outcome_->totalKeyCharacters) +
           "   " + std::to_string(outcome_->ticks) + " turns";
  }
  // Never shown below zero: 5 swaps with 3 used leave 2, and 6 used would still show 0.
  const int swapsLeft = std::max(0, map.TotalSwaps() - map.UsedSwaps());
  return "Swaps left " + std::to_string(swapsLeft) + "   Turns left " + std::to_string(map.RemainingTurns()) +
         "   Key characters out " + std::to_string(KeyCharactersOut(map)) + "/" +
         std::to_string(map.TotalKeyCharacters());
}

void Playground::OnFrame() {
  // Whatever stopped the loading routine (it logs why), the swap phase never comes.
  if (phase_ == Phase::Loading && !loading_.IsRunning()) Fail("the board could not be loaded (see the log)");
  if (status_) status_->SetText(StatusLine());
  if (!hint_) return;
  switch (phase_) {
    case Phase::Swap:
      hint_->SetText("Drag passengers to swap   U undo   Space start");
      break;
    case Phase::Simulation:
      hint_->SetText("Passengers are leaving the aircraft");
      break;
    case Phase::Finished:
      hint_->SetText("Run over   Esc closes");
      break;
    default:
      // Loading and Failed have no hint; the status line speaks for them.
      hint_->SetText("");
      break;
  }
}
