/*
 * Turns a toggle's state into its width and label, and asks for its tab when it is switched on.
 * Awake draws the starting state through Show without firing anything; OpenPanel is sent from
 * OnValueChange alone.
 */
#include "ui/hub/HubMenuToggle.h"

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "ui/hub/HubMenuTabNames.h"

const char* HubMenuToggle::NameTerm(HubMenuTab tab) { return HubMenuTabNames::Term(tab); }

void HubMenuToggle::ReadFields(engine::FieldReader& f) {
  f.ReadEnum("tab", tab, HubMenuTabNames::ByName());
  f.Read("widthOn", widthOn);
  f.Read("widthOff", widthOff);
  f.Ref("label", label);
}

void HubMenuToggle::Inject(engine::Container& container) { _signalBus = &container.Resolve<ISignalBus>(); }

void HubMenuToggle::Awake() {
  toggle = Object().GetComponent<engine::Toggle>();
  if (label) label->SetTerm(NameTerm(tab));
  Show(toggle && toggle->IsOn());
}

void HubMenuToggle::OnValueChange(bool on) {
  Show(on);
  // Going off changes only the look; no signal is sent for it.
  if (on && _signalBus) _signalBus->Fire(UISignals::OpenPanel(tab, StoreId::GemStore));
}

void HubMenuToggle::Show(bool on) {
  if (auto* rect = Object().Rect()) {
    rect->SetSize({on ? widthOn : widthOff, rect->Size().y});
    // Laid out after the resize, since the neighbours' places depend on the new width.
    if (auto* parent = Object().Parent()) engine::ForceLayout(*parent);
  }
  if (label) label->Object().SetActive(on);
}
