// UtcClock: the one source of the current UTC time for game rules.
//
// Times kept with the player's progress are 64-bit ticks of 100 ns since
// 0001-01-01 00:00 UTC (0 meaning unset). Everything that compares against
// "now" reads it through IUtcClock, so tests can set the time instead of
// waiting for it.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

using UtcTicks = std::int64_t;

// Ticks of 100 ns, and the distance from 0001-01-01 to the Unix epoch.
inline constexpr UtcTicks TicksPerSecond = 10'000'000;
inline constexpr UtcTicks TicksPerMinute = 60 * TicksPerSecond;
inline constexpr UtcTicks TicksPerHour = 60 * TicksPerMinute;
inline constexpr UtcTicks TicksPerDay = 24 * TicksPerHour;
inline constexpr UtcTicks UnixEpochTicks = 621'355'968'000'000'000;

inline UtcTicks ToUtcTicks(std::chrono::system_clock::time_point time) {
  auto sinceEpoch = std::chrono::duration_cast<std::chrono::duration<UtcTicks, std::ratio<1, TicksPerSecond>>>(
      time.time_since_epoch());
  return UnixEpochTicks + sinceEpoch.count();
}

inline std::chrono::system_clock::time_point FromUtcTicks(UtcTicks ticks) {
  std::chrono::duration<UtcTicks, std::ratio<1, TicksPerSecond>> sinceEpoch(ticks - UnixEpochTicks);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

class IUtcClock {
 public:
  virtual ~IUtcClock() = default;
  virtual UtcTicks NowTicks() const = 0;
  std::chrono::system_clock::time_point Now() const { return FromUtcTicks(NowTicks()); }
};

// The machine's clock.
class SystemUtcClock final : public IUtcClock {
 public:
  UtcTicks NowTicks() const override { return ToUtcTicks(std::chrono::system_clock::now()); }
};

// A clock that stands still until told otherwise (tests, tools).
class ManualUtcClock final : public IUtcClock {
 public:
  explicit ManualUtcClock(UtcTicks now = UnixEpochTicks) : now_(now) {}
  UtcTicks NowTicks() const override { return now_; }
  void Set(UtcTicks now) { now_ = now; }
  void Advance(UtcTicks delta) { now_ += delta; }

 private:
  UtcTicks now_;
};

}  // namespace engine
