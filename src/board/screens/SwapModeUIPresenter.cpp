/*
 * Fills the counters in Awake, then refreshes them from the active map and the swap history as
 * signals arrive. Most button methods only fire signals; Undo calls the swap history directly and
 * updates nothing here, so the undo count, the button and the swaps left follow only when
 * UsedSwapChanged arrives.
 */
#include "board/screens/SwapModeUIPresenter.h"

#include "board/screens/KeyCharacterCounter.h"
#include "board/screens/OptionalService.h"
#include "engine/assets/FieldReader.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"
#include "simulation/model/ISwapHistory.h"

void SwapModeUIPresenter::ReadFields(engine::FieldReader& f) {
  f.Ref("TimeProgress", TimeProgress);
  f.Ref("TimeText", TimeText);
  f.Ref("SwapCountText", SwapCountText);
  f.Ref("WinConditionText", WinConditionText);
  f.Ref("ReRunText", ReRunText);
  f.Ref("undoButton", undoButton);
}

// Each service is optional on its own: without the swap history, for example, the undo button and
// its number stay as authored while the other counters still work.
void SwapModeUIPresenter::Inject(engine::Container& container) {
  _signalBus = OptionalService<ISignalBus>(container);
  swapHistory = OptionalService<ISwapHistory>(container);
  _model = OptionalService<IGameModel>(container);
}

void SwapModeUIPresenter::Awake() {
  if (IMap* map = _model ? _model->ActiveMap() : nullptr) {
    // The turns are not spent in the swap phase: the slider stays full.
    if (TimeProgress) TimeProgress->SetValue(1.0f, false);
    if (TimeText) TimeText->SetText(std::to_string(map->RemainingTurns()));
    // The number starts at the full total; from the first UsedSwapChanged on, ShowSwapsLeft
    // subtracts the used ones, so 5 in total with 1 used shows 4.
    if (SwapCountText) SwapCountText->SetText(std::to_string(map->TotalSwaps()));
    ShowKeyCharacters();
  }
  // Outside the map test, because the undo state comes from the swap history and not from the map.
  ShowUndo();
  if (_signalBus) {
    _signalBus->Subscribe<CoreGameSignals::UsedSwapChanged>(this, &SwapModeUIPresenter::OnUsedSwapChanged);
    _signalBus->Subscribe<CoreGameSignals::EntityDeboarded>(this, &SwapModeUIPresenter::OnEntityDeboarded);
    subscribed_ = true;
  }
}

void SwapModeUIPresenter::OnDestroy() {
  if (!subscribed_) return;
  _signalBus->Unsubscribe<CoreGameSignals::UsedSwapChanged>(this, &SwapModeUIPresenter::OnUsedSwapChanged);
  _signalBus->Unsubscribe<CoreGameSignals::EntityDeboarded>(this, &SwapModeUIPresenter::OnEntityDeboarded);
  subscribed_ = false;
}

void SwapModeUIPresenter::StartSimulation() {
  if (!_signalBus) return;
  _signalBus->Fire(UISignals::AudioSfxSignal(UISignals::AudioSfxSignal::SFX::BUTTON_CLICK));
  // The mode change goes last, so nothing in this method depends on the screen outliving it.
  _signalBus->Fire(GameFlowSignals::StartSimulationMode{});
}

void SwapModeUIPresenter::Undo() {
  if (swapHistory) swapHistory->Undo(false);
}

void SwapModeUIPresenter::Help() {
  if (!_signalBus) return;
  _signalBus->Fire(UISignals::AudioSfxSignal(UISignals::AudioSfxSignal::SFX::BUTTON_CLICK));
  _signalBus->Fire(UISignals::ShowHintPopUp{});
}

void SwapModeUIPresenter::OpenSettings() {
  if (_signalBus) _signalBus->Fire(UISignals::ShowSettingsPopUp(true, false));
}

// Fires the signal alone: listeners react as to any other tick, but this method itself changes
// nothing on the map.
void SwapModeUIPresenter::SendDebugSimulationTick() {
  if (_signalBus) _signalBus->Fire(CoreGameSignals::SimulationTick{});
}

void SwapModeUIPresenter::OnUsedSwapChanged() {
  ShowSwapsLeft();
  ShowUndo();
}

void SwapModeUIPresenter::OnEntityDeboarded(const CoreGameSignals::EntityDeboarded& signal) {
  // The recount reads the map's list, so the entity must be listed there before the signal fires.
  if (KeyCharacterCounter::IsKeyCharacter(signal.Entity)) ShowKeyCharacters();
}

void SwapModeUIPresenter::ShowSwapsLeft() {
  IMap* map = _model ? _model->ActiveMap() : nullptr;
  if (map && SwapCountText) SwapCountText->SetText(std::to_string(map->TotalSwaps() - map->UsedSwaps()));
}

void SwapModeUIPresenter::ShowUndo() {
  if (!swapHistory) return;
  if (undoButton) undoButton->SetInteractable(swapHistory->CanUndo());
  if (ReRunText) ReRunText->SetText(std::to_string(swapHistory->UndoCount()));
}

void SwapModeUIPresenter::ShowKeyCharacters() {
  IMap* map = _model ? _model->ActiveMap() : nullptr;
  if (map && WinConditionText) WinConditionText->SetText(KeyCharacterCounter::Text(*map));
}
