// ShopPopUIPresenter: the shop screen as a pop-up over any screen. It fades
// in (1.5 s) and closes without the click sound and without shrinking: it
// only fades out, then, when it was opened to pause the level, starts the
// simulation timer again before the copy is released. The pop-up manager
// keeps one at most; a further request only switches its store tab and
// replaces its pause flag.
//
// Template fields: `shopUIPresenter` (the shop screen inside), and those of
// PopUpPresenter.
#pragma once

#include "engine/routines/IRoutineRunner.h"
#include "signals/values/StoreId.h"
#include "ui/popups/PopUpPresenter.h"

class ShopUIPresenter;

class ShopPopUIPresenter final : public PopUpPresenter {
 public:
  ShopPopUIPresenter() : PopUpPresenter(PopUpEntry::FadeIn) {}

  // Authored.
  ShopUIPresenter* shopUIPresenter = nullptr;

  bool Pause() const { return pause; }
  void SetPause(bool value) { pause = value; }
  // Starts the shop screen's SelectStoreTab on the routine runner.
  void SelectStoreTab(StoreId tab);
  void OpenSettings();

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void AddCloseMotion(engine::Sequence& sequence) override;
  void AfterClose() override;
  bool ClickOnClose() const override { return false; }

 private:
  engine::IRoutineRunner* routineRunner_ = nullptr;
  bool pause = false;
};
