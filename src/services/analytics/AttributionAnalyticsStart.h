// AttributionAnalyticsStart: starts the attribution-analytics service when
// the game's first scene starts (a start-up entry of the composition), with
// the game's receiver, which logs what it is told.
#pragma once

#include "engine/di/Container.h"
#include "services/analytics/AttributionConversionLog.h"
#include "services/analytics/IAttributionAnalytics.h"

class AttributionAnalyticsStart final : public engine::IInitializable {
 public:
  AttributionAnalyticsStart(IAttributionAnalytics& analytics, AttributionSettings settings)
      : analytics_(analytics), settings_(std::move(settings)) {}

  void Initialize() override { analytics_.Start(settings_, receiver_); }

 private:
  IAttributionAnalytics& analytics_;
  AttributionSettings settings_;
  AttributionConversionLog receiver_;
};
