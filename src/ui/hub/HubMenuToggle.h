// HubMenuToggle: one tab toggle of the hub. Wider while on than off (the
// row of toggles is laid out again at once), its label shows the tab's name
// only while on, and switching it on asks the hub to open its tab
// (UISignals.OpenPanel on the gem store). Its toggle calls OnValueChange by
// a template binding ("onValueChanged": "HubMenuToggle.OnValueChange").
#pragma once

#include "engine/scene/Component.h"
#include "signals/values/HubMenuTab.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine
class ISignalBus;

class HubMenuToggle final : public engine::Component {
 public:
  // Authored.
  HubMenuTab tab = HubMenuTab::SHOP;
  float widthOn = 450.0f;
  float widthOff = 350.0f;
  engine::Text* label = nullptr;

  // The term key of a tab's name ("hub_tab_shop").
  static const char* NameTerm(HubMenuTab tab);

  void OnValueChange(bool on);

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;

 private:
  void Show(bool on);

  ISignalBus* _signalBus = nullptr;
  engine::Toggle* toggle = nullptr;
};
