// IAttributionAnalytics: the attribution-analytics service, started once
// when the game's first scene starts. It tells its receiver the conversion
// (install) and attribution data it has; the game sends no events of its
// own. It can be switched off on the device (the settings pop-up).
#pragma once

#include <map>
#include <string>

// Configuration values of the service.
struct AttributionSettings {
  std::string devKey = "offboard-local";  // the developer key
  std::string appId = "offboard";         // the app's id
  bool debug = false;                     // the service logs what it does
};

using AttributionData = std::map<std::string, std::string>;

// Receives what the service learnt at its start.
class IConversionDataListener {
 public:
  virtual ~IConversionDataListener() = default;
  virtual void OnConversionDataSuccess(const AttributionData& data) = 0;
  virtual void OnConversionDataFail(const std::string& error) = 0;
  virtual void OnAppOpenAttribution(const AttributionData& data) = 0;
  virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

class IAttributionAnalytics {
 public:
  virtual ~IAttributionAnalytics() = default;
  virtual void Start(const AttributionSettings& settings, IConversionDataListener& listener) = 0;
  virtual bool IsEnabled() const = 0;
  // Kept on the device; switching off also deletes what was recorded.
  virtual void SetEnabled(bool enabled) = 0;
};
