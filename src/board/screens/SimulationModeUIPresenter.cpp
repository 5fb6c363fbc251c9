/*
 * Turns simulation signals into label, slider and toggle updates, reading the numbers from the
 * active map each time instead of counting here. Awake fills the labels and then subscribes, while
 * Start opens the shutters and only then listens for the closing signal, so the two groups of
 * subscriptions have separate flags for OnDestroy. The toggle works in both directions: a press
 * fires a timer signal, and a timer signal sets the toggle under a guard that stops the echo.
 */
#include "board/screens/SimulationModeUIPresenter.h"

#include "board/screens/KeyCharacterCounter.h"
#include "board/screens/OptionalService.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"

void SimulationModeUIPresenter::ReadFields(engine::FieldReader& f) {
  f.Ref("TimeProgress", TimeProgress);
  f.Ref("TimeText", TimeText);
  f.Ref("SwapCountText", SwapCountText);
  f.Ref("WinConditionText", WinConditionText);
  f.Ref("PlayPause", PlayPause);
  f.Ref("topBar", topBar);
  f.Ref("bottomBar", bottomBar);
}

// The services can be null, so the methods below test them before use.
void SimulationModeUIPresenter::Inject(engine::Container& container) {
  _signalBus = OptionalService<ISignalBus>(container);
  _gameModel = OptionalService<IGameModel>(container);
  model = _gameModel;
}

void SimulationModeUIPresenter::Awake() {
  if (IMap* map = model ? model->ActiveMap() : nullptr) {
    // Taken once, before ShowTurns divides by it. Without an active map at this moment it stays 0,
    // and ShowTurns then fills the slider whatever the turns are.
    maxTurns_ = map->RemainingTurns();
    ShowTurns();
    ShowSwapsLeft();
    ShowKeyCharacters();
  }
  // Without a bus subscribed_ stays false, so OnDestroy does not use the null pointer.
  if (!_signalBus) return;
  _signalBus->Subscribe<CoreGameSignals::SimulationTick>(this, &SimulationModeUIPresenter::OnSimulationTick);
  _signalBus->Subscribe<CoreGameSignals::UsedSwapChanged>(this, &SimulationModeUIPresenter::OnUsedSwapChanged);
  _signalBus->Subscribe<CoreGameSignals::EntityDeboarded>(this, &SimulationModeUIPresenter::OnEntityDeboarded);
  _signalBus->Subscribe<CoreGameSignals::StartSimulationTimer>(this,
                                                               &SimulationModeUIPresenter::OnStartSimulationTimer);
  _signalBus->Subscribe<CoreGameSignals::StopSimulationTimer>(this, &SimulationModeUIPresenter::OnStopSimulationTimer);
  subscribed_ = true;
}

// The screen's first frame: the shutters open.
void SimulationModeUIPresenter::Start() {
  for (engine::Image* bar : {topBar, bottomBar}) {
    // The bars start at full height, so that the opening has something to shrink from, whatever
    // scale they were authored with.
    if (bar) bar->Object().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  MoveShutters(0.0f, 0.0);
  if (_signalBus) {
    _signalBus->Subscribe<CoreGameSignals::CloseShutter>(this, &SimulationModeUIPresenter::OnCloseShutter);
    shutterSubscribed_ = true;
  }
}

// Undoes just the groups that were subscribed: a screen destroyed after Awake but before Start has
// the first flag set and not the second.
void SimulationModeUIPresenter::OnDestroy() {
  if (subscribed_) {
    _signalBus->Unsubscribe<CoreGameSignals::SimulationTick>(this, &SimulationModeUIPresenter::OnSimulationTick);
    _signalBus->Unsubscribe<CoreGameSignals::UsedSwapChanged>(this, &SimulationModeUIPresenter::OnUsedSwapChanged);
    _signalBus->Unsubscribe<CoreGameSignals::EntityDeboarded>(this, &SimulationModeUIPresenter::OnEntityDeboarded);
    _signalBus->Unsubscribe<CoreGameSignals::StartSimulationTimer>(this,
                                                                   &SimulationModeUIPresenter::OnStartSimulationTimer);
    _signalBus->Unsubscribe<CoreGameSignals::StopSimulationTimer>(this,
                                                                  &SimulationModeUIPresenter::OnStopSimulationTimer);
    subscribed_ = false;
  }
  if (shutterSubscribed_) {
    _signalBus->Unsubscribe<CoreGameSignals::CloseShutter>(this, &SimulationModeUIPresenter::OnCloseShutter);
    shutterSubscribed_ = false;
  }
}

void SimulationModeUIPresenter::OnToggleValueChange(bool isOn) {
  // A change made by ShowPaused ends here; without this test, handling a stop signal could fire
  // another stop signal.
  if (toggleHack || !_signalBus) return;
  if (isOn) {
    _signalBus->Fire(CoreGameSignals::StopSimulationTimer{});
  } else {
    _signalBus->Fire(CoreGameSignals::StartSimulationTimer{});
  }
}

void SimulationModeUIPresenter::OpenSettings() {
  if (_signalBus) _signalBus->Fire(UISignals::ShowSettingsPopUp(true, true));
}

void SimulationModeUIPresenter::OnSimulationTick() { ShowTurns(); }

void SimulationModeUIPresenter::OnUsedSwapChanged() { ShowSwapsLeft(); }

// Other passengers cannot change the text, so the recount is skipped for them. The count comes
// from the map's deboarded list, not from the signal, so the entity must be in that list before
// the signal fires.
void SimulationModeUIPresenter::OnEntityDeboarded(const CoreGameSignals::EntityDeboarded& signal) {
  if (KeyCharacterCounter::IsKeyCharacter(signal.Entity)) ShowKeyCharacters();
}

void SimulationModeUIPresenter::OnStartSimulationTimer() { ShowPaused(false); }

void SimulationModeUIPresenter::OnStopSimulationTimer() { ShowPaused(true); }

// The bars wait 1.25 s and then take 0.75 s, so they are fully closed 2 s after the signal.
void SimulationModeUIPresenter::OnCloseShutter() { MoveShutters(1.0f, CloseShutterDelay); }

void SimulationModeUIPresenter::ShowTurns() {
  IMap* map = model ? model->ActiveMap() : nullptr;
  if (!map) return;
  const int turns = map->RemainingTurns();
  // The cast keeps the fraction: 15 turns left of 20 gives 0.75, where integer division would give
  // 0. A maximum of 0 shows a full slider instead of dividing by zero.
  if (TimeProgress) TimeProgress->SetValue(maxTurns_ > 0 ? static_cast<float>(turns) / maxTurns_ : 1.0f, false);
  if (TimeText) TimeText->SetText(std::to_string(turns));
}

void SimulationModeUIPresenter::ShowSwapsLeft() {
  IMap* map = model ? model->ActiveMap() : nullptr;
  if (map && SwapCountText) SwapCountText->SetText(std::to_string(map->TotalSwaps() - map->UsedSwaps()));
}

void SimulationModeUIPresenter::ShowKeyCharacters() {
  IMap* map = model ? model->ActiveMap() : nullptr;
  if (map && WinConditionText) WinConditionText->SetText(KeyCharacterCounter::Text(*map));
}

void SimulationModeUIPresenter::ShowPaused(bool paused) {
  if (!PlayPause) return;
  // The guard must be up before SetIsOn and down again after it; left up, it would swallow the
  // player's own presses.
  toggleHack = true;
  PlayPause->SetIsOn(paused);
  toggleHack = false;
}

void SimulationModeUIPresenter::MoveShutters(float to, double delay) {
  auto& tweens = GetEngine().Tweens();
  for (engine::Image* bar : {topBar, bottomBar}) {
    if (!bar) continue;
    engine::SceneObject& object = bar->Object();
    // An opening still under way would otherwise pull against the closing and, at its end, hide
    // the bar that should stay closed.
    tweens.Kill(&object);
    // A bar that has finished opening was made inactive, so it has to be active again to be seen
    // closing.
    object.SetActive(true);
    auto tween = tweens.Scale(object, {1.0f, to, 1.0f}, ShutterSeconds);
    tween->SetEase(engine::Ease::OutExpo).SetDelay(delay);
    // An open shutter has no height, but would still catch presses: it goes.
    if (to == 0.0f) tween->OnComplete([&object] { object.SetActive(false); });
  }
}
