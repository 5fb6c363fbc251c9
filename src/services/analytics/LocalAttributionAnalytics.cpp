/*
 * Answers each start from a local event log, calling the listener before Start returns. The
 * preference is checked first, then the log's existence decides whether this is a first launch,
 * and then a line is appended; only a written line leads to the success callback. The log is thus
 * both the record and the first-launch marker.
 */
#include "services/analytics/LocalAttributionAnalytics.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/Log.h"

LocalAttributionAnalytics::LocalAttributionAnalytics(engine::IPreferences& preferences, const engine::IUtcClock& clock,
                                                     std::filesystem::path dataDirectory)
    : preferences_(preferences), clock_(clock), file_(std::move(dataDirectory) / FileName) {}

bool LocalAttributionAnalytics::IsEnabled() const { return preferences_.GetInt(EnabledPreference, 1) != 0; }

void LocalAttributionAnalytics::SetEnabled(bool enabled) {
  preferences_.SetInt(EnabledPreference, enabled ? 1 : 0);
  preferences_.Save();
  // Once the log is removed, the next start that is allowed finds no file and reports a first
  // launch again.
  if (!enabled) {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }
  engine::Log::Info(std::string("Attribution analytics switched ") + (enabled ? "on" : "off"));
}

void LocalAttributionAnalytics::Start(const AttributionSettings& settings, IConversionDataListener& listener) {
  if (!IsEnabled()) {
    listener.OnConversionDataFail(SwitchedOff);
    return;
  }
  std::error_code ignored;
  // Must be read before Record, which creates the file: with no log this is true, and after one
  // recorded start the next one gets false.
  const bool firstLaunch = !std::filesystem::exists(file_, ignored);
  const engine::UtcTicks now = clock_.NowTicks();
  const nlohmann::json event{
      {"event", "app_open"}, {"utc", now}, {"appId", settings.appId}, {"firstLaunch", firstLaunch}};
  if (settings.debug) engine::Log::Info("Attribution analytics: " + event.dump());
  std::string error;
  // dump() without an indent escapes line breaks inside strings, which keeps each event on a line
  // of its own.
  if (!Record(event.dump(), &error)) {
    listener.OnConversionDataFail("the event log " + file_.string() + " cannot be written: " + error);
    return;
  }
  listener.OnConversionDataSuccess(
      {{"af_status", "Organic"}, {"is_first_launch", firstLaunch ? "true" : "false"}, {"app_id", settings.appId}});
}

bool LocalAttributionAnalytics::Record(const std::string& line, std::string* error) {
  std::ofstream out(file_, std::ios::app);
  if (out) out << line << '\n';
  // Writes are buffered, so a full disk may show only at the flush; testing the stream before it
  // could report a lost line as written.
  out.flush();
  if (!out) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  return true;
}
