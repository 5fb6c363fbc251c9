// HintPopUpUIPresenter: how to play, on two pages turned with `next` and
// `prev`. It opens on the first page; the panel stands still on entry.
//
// Template fields: `page1`, `page2`, `next`, `prev` (objects).
#pragma once

#include "ui/popups/PopUpPresenter.h"

class HintPopUpUIPresenter final : public PopUpPresenter {
 public:
  HintPopUpUIPresenter() : PopUpPresenter(PopUpEntry::None) {}

  void Next();
  void Prev();

  // 1 or 2.
  int Page() const;

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void Awake() override;

 private:
  void ShowPage(bool first);

  engine::SceneObject* page1 = nullptr;
  engine::SceneObject* page2 = nullptr;
  engine::SceneObject* next = nullptr;
  engine::SceneObject* prev = nullptr;
};
