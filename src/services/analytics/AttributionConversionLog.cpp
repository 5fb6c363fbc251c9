/*
 * Turns each attribution callback into one log line, data as information and failures as warnings.
 */
#include "services/analytics/AttributionConversionLog.h"

#include "engine/log/Log.h"

namespace {

// Joins the pairs in key order, since the map is sorted. The separator is left out only while the
// text is still empty, so {a: 1, b: 2} gives "a = 1, b = 2" and an empty map gives an empty text.
std::string Written(const AttributionData& data) {
  std::string text;
  for (const auto& [key, value] : data) text += (text.empty() ? "" : ", ") + key + " = " + value;
  return text;
}

}  // namespace

void AttributionConversionLog::OnConversionDataSuccess(const AttributionData& data) {
  engine::Log::Info("Conversion data: " + Written(data));
}

void AttributionConversionLog::OnConversionDataFail(const std::string& error) {
  engine::Log::Warning("Conversion data failed: " + error);
}

void AttributionConversionLog::OnAppOpenAttribution(const AttributionData& data) {
  engine::Log::Info("App open attribution: " + Written(data));
}

void AttributionConversionLog::OnAppOpenAttributionFailure(const std::string& error) {
  engine::Log::Warning("App open attribution failed: " + error);
}
