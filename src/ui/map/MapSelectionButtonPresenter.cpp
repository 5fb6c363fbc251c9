/*
 * Announces a fixed level definition on the signal bus and then starts the swap mode; without a
 * bus or a definition a press does nothing.
 */
#include "ui/map/MapSelectionButtonPresenter.h"

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"

void MapSelectionButtonPresenter::ReadFields(engine::FieldReader& f) { f.Asset("MapDefinition", MapDefinition); }

void MapSelectionButtonPresenter::Inject(engine::Container& container) {
  if (container.IsBound<ISignalBus>()) signalBus_ = &container.Resolve<ISignalBus>();
}

void MapSelectionButtonPresenter::SelectMap() {
  if (!signalBus_ || !MapDefinition) return;
  // Sent first, so the level is already selected when the mode starts.
  signalBus_->Fire(MetaGameSignals::MapSelected(MapDefinition->Text(), 0));
  signalBus_->Fire(GameFlowSignals::StartSwapMode{});
}
