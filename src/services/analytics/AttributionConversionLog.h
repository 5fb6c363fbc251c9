// AttributionConversionLog: the game as receiver of the attribution data.
// It only writes what it receives, and the failures, to the log.
#pragma once

#include "services/analytics/IAttributionAnalytics.h"

class AttributionConversionLog final : public IConversionDataListener {
 public:
  void OnConversionDataSuccess(const AttributionData& data) override;
  void OnConversionDataFail(const std::string& error) override;
  void OnAppOpenAttribution(const AttributionData& data) override;
  void OnAppOpenAttributionFailure(const std::string& error) override;
};
