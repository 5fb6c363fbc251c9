/*
 * Turns between two hint pages: ShowPage is the one place that switches them, showing a page
 * together with the button that leads away from it, so the two pages are never both active.
 */
#include "ui/popups/HintPopUpUIPresenter.h"

#include "engine/assets/FieldReader.h"
#include "engine/scene/SceneObject.h"

void HintPopUpUIPresenter::ReadFields(engine::FieldReader& fields) {
  PopUpPresenter::ReadFields(fields);
  fields.Ref("page1", page1);
  fields.Ref("page2", page2);
  fields.Ref("next", next);
  fields.Ref("prev", prev);
}

void HintPopUpUIPresenter::Awake() {
  PopUpPresenter::Awake();
  ShowPage(true);
}

void HintPopUpUIPresenter::Next() {
  if (IsClosing()) return;
  ShowPage(false);
}

void HintPopUpUIPresenter::Prev() {
  if (IsClosing()) return;
  ShowPage(true);
}

// The page is read back from the object's active state, not stored; without page2 the answer is 1.
int HintPopUpUIPresenter::Page() const { return page2 && page2->ActiveSelf() ? 2 : 1; }

void HintPopUpUIPresenter::ShowPage(bool first) {
  if (page1) page1->SetActive(first);
  if (next) next->SetActive(first);
  if (page2) page2->SetActive(!first);
  if (prev) prev->SetActive(!first);
}
