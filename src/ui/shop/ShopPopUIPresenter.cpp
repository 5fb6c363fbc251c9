/*
 * Wraps the shop screen in a pop-up, passing tab requests on to it and replacing the closing
 * motion with a fade. The pause flag is handed to the settings when they are opened from here and
 * is read once more after the close.
 */
#include "ui/shop/ShopPopUIPresenter.h"

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "signals/CoreGameSignals.h"
#include "signals/UISignals.h"
#include "ui/shop/ShopUIPresenter.h"

void ShopPopUIPresenter::ReadFields(engine::FieldReader& fields) {
  PopUpPresenter::ReadFields(fields);
  fields.Ref("shopUIPresenter", shopUIPresenter);
}

void ShopPopUIPresenter::Inject(engine::Container& container) {
  PopUpPresenter::Inject(container);
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
}

void ShopPopUIPresenter::SelectStoreTab(StoreId tab) {
  // The routine may wait several frames for the tabs, so the runner has to drive it.
  if (shopUIPresenter && routineRunner_) routineRunner_->StartRoutine(shopUIPresenter->SelectStoreTab(tab));
}

void ShopPopUIPresenter::OpenSettings() {
  if (signalBus_) signalBus_->Fire(UISignals::ShowSettingsPopUp(false, pause));
}

void ShopPopUIPresenter::AddCloseMotion(engine::Sequence& sequence) {
  auto fade = GetEngine().Tweens().Fade(*_canvasGroup, 0.0f, CloseSeconds);
  fade->SetEase(engine::Ease::InExpo);
  // Inserted at time 0, the fade starts with the sequence whatever else it holds.
  sequence.Insert(0.0, fade);
}

void ShopPopUIPresenter::AfterClose() {
  if (pause && signalBus_) signalBus_->Fire(CoreGameSignals::StartSimulationTimer{});
}
