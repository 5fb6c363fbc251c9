// ServerMetrics: what the server counts, written out in the Prometheus text
// format for GET /metrics: requests by endpoint and HTTP status, a latency
// histogram and the storage failures. Safe to call from every request thread.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

class ServerMetrics final {
 public:
  void Record(const std::string& endpoint, int status, double milliseconds, bool storageFailure);
  std::string Text() const;

 private:
  // Upper bounds in milliseconds; the last bucket is +Inf.
  static constexpr std::array<double, 10> Bounds = {0.25, 0.5, 1, 2.5, 5, 10, 25, 50, 100, 500};

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, std::uint64_t> requests_;
  std::array<std::uint64_t, Bounds.size() + 1> buckets_{};
  double totalMilliseconds_ = 0;
  std::uint64_t count_ = 0;
  std::uint64_t storageFailures_ = 0;
};
