// LocalAttributionAnalytics: the attribution-analytics service as a log of
// events kept in the data directory, "attribution-events.jsonl", one JSON
// object a line ({"event":"app_open","utc":TICKS,"appId":...,"firstLaunch":
// true}). Nothing leaves the machine. The first start with no log is the
// install; its conversion data says so ("af_status" "Organic",
// "is_first_launch" "true"), later starts say "false".
//
// Device preference "AttributionAnalytics" (1 on, 0 off; on until set):
// switched off, the service records nothing, deletes its log and tells the
// receiver so through OnConversionDataFail.
#pragma once

#include <filesystem>

#include "engine/device/IPreferences.h"
#include "engine/util/UtcClock.h"
#include "services/analytics/IAttributionAnalytics.h"

class LocalAttributionAnalytics final : public IAttributionAnalytics {
 public:
  static constexpr const char* FileName = "attribution-events.jsonl";
  static constexpr const char* EnabledPreference = "AttributionAnalytics";
  static constexpr const char* SwitchedOff = "attribution analytics are switched off on this device";

  LocalAttributionAnalytics(engine::IPreferences& preferences, const engine::IUtcClock& clock,
                            std::filesystem::path dataDirectory);

  void Start(const AttributionSettings& settings, IConversionDataListener& listener) override;
  bool IsEnabled() const override;
  void SetEnabled(bool enabled) override;
  const std::filesystem::path& File() const { return file_; }

 private:
  bool Record(const std::string& line, std::string* error);

  engine::IPreferences& preferences_;
  const engine::IUtcClock& clock_;
  std::filesystem::path file_;
};
