// AnalyticsSwitch: the settings' switch of the local attribution log. Its
// toggle shows whether the log is on and switches it (off deletes what was
// recorded).
//
// Sits on the object of the Toggle, whose "onValueChanged" is bound to
// "AnalyticsSwitch.OnValueChanged".
#pragma once

#include "engine/scene/Component.h"

class IAttributionAnalytics;

class AnalyticsSwitch final : public engine::Component {
 public:
  void OnValueChanged(bool on);

  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;

 private:
  IAttributionAnalytics* analytics_ = nullptr;
};
