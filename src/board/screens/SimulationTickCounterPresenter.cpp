/*
 * Keeps its own count of tick signals and writes it to one label, showing 0 from Awake until the
 * first tick. Ticks fired before Awake are not counted, and counting goes on even without a label.
 */
#include "board/screens/SimulationTickCounterPresenter.h"

#include <string>

#include "board/screens/OptionalService.h"
#include "engine/assets/FieldReader.h"
#include "engine/render/Text.h"
#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"

void SimulationTickCounterPresenter::ReadFields(engine::FieldReader& f) { f.Ref("Label", Label); }

void SimulationTickCounterPresenter::Inject(engine::Container& container) {
  _signalBus = OptionalService<ISignalBus>(container);
}

void SimulationTickCounterPresenter::Awake() {
  Show();
  if (!_signalBus) return;
  _signalBus->Subscribe<CoreGameSignals::SimulationTick>(this, &SimulationTickCounterPresenter::OnSimulationTick);
  subscribed_ = true;
}

void SimulationTickCounterPresenter::OnDestroy() {
  // The flag is set only when there was a bus, so this test also covers the null pointer.
  if (!subscribed_) return;
  _signalBus->Unsubscribe<CoreGameSignals::SimulationTick>(this, &SimulationTickCounterPresenter::OnSimulationTick);
  subscribed_ = false;
}

void SimulationTickCounterPresenter::OnSimulationTick() {
  ++_currentTickNumber;
  Show();
}

void SimulationTickCounterPresenter::Show() {
  if (!Label) return;
  const std::string number = std::to_string(_currentTickNumber);
  // At the third tick a label without a term gets the text "3", while one with a term keeps the
  // term and gets "3" as its argument.
  if (Label->Term().empty()) {
    Label->SetText(number);
  } else {
    Label->SetArgs({number});
  }
}
