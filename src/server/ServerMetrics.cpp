/*
 * Counts answered requests and writes the totals as Prometheus text. Record adds one request to
 * the counters and Text reads them, both under mutex_, so a page shows one consistent moment.
 */
#include "server/ServerMetrics.h"

#include <sstream>

void ServerMetrics::Record(const std::string& endpoint, int status, double milliseconds, bool storageFailure) {
  std::lock_guard lock(mutex_);
  ++requests_[{endpoint, status}];
  // Finds the first bound not below the time: 3 ms passes 0.25, 0.5, 1 and 2.5 and lands at index
  // 4, the bound 5. Above 500 the index is 10, the extra last bucket.
  size_t bucket = 0;
  while (bucket < Bounds.size() && milliseconds > Bounds[bucket]) ++bucket;
  ++buckets_[bucket];
  totalMilliseconds_ += milliseconds;
  ++count_;
  if (storageFailure) ++storageFailures_;
}

std::string ServerMetrics::Text() const {
  std::lock_guard lock(mutex_);
  std::ostringstream out;
  out << "# HELP offboard_requests_total Requests answered, by endpoint and HTTP status.\n"
         "# TYPE offboard_requests_total counter\n";
  for (const auto& [key, count] : requests_) {
    out << "offboard_requests_total{endpoint=\"" << key.first << "\",code=\"" << key.second << "\"} " << count << "\n";
  }
  out << "# HELP offboard_request_duration_seconds Time from routing to the answer.\n"
         "# TYPE offboard_request_duration_seconds histogram\n";
  // Record counts a request in one bucket only, while Prometheus wants running totals: counts of
  // 3, 2, 0 are written as 3, 5, 5.
  std::uint64_t cumulative = 0;
  for (size_t i = 0; i < Bounds.size(); ++i) {
    cumulative += buckets_[i];
    out << "offboard_request_duration_seconds_bucket{le=\"" << Bounds[i] / 1000.0 << "\"} " << cumulative << "\n";
  }
  cumulative += buckets_.back();
  out << "offboard_request_duration_seconds_bucket{le=\"+Inf\"} " << cumulative << "\n"
      << "offboard_request_duration_seconds_sum " << totalMilliseconds_ / 1000.0 << "\n"
      << "offboard_request_duration_seconds_count " << count_ << "\n"
      << "# HELP offboard_storage_errors_total Requests the database failed.\n"
         "# TYPE offboard_storage_errors_total counter\n"
      << "offboard_storage_errors_total " << storageFailures_ << "\n";
  return out.str();
}
