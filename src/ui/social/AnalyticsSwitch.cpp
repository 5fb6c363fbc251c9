/*
 * Sets the toggle from the log's state on waking and passes later changes back to the log.
 */
#include "ui/social/AnalyticsSwitch.h"

#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "services/analytics/IAttributionAnalytics.h"

void AnalyticsSwitch::Inject(engine::Container& container) { analytics_ = &container.Resolve<IAttributionAnalytics>(); }

void AnalyticsSwitch::Awake() {
  if (!analytics_) return;
  if (auto* toggle = Object().GetComponent<engine::Toggle>()) toggle->SetIsOn(analytics_->IsEnabled(), false);
}

void AnalyticsSwitch::OnValueChanged(bool on) {
  // A value that matches the log's present state is not set again.
  if (analytics_ && on != analytics_->IsEnabled()) analytics_->SetEnabled(on);
}
