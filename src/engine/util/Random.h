// Random: the engine's one seeded random source. Shakes and anything else
// in the engine that needs randomness draw from it, so a headless run with
// the same seed and input is exact.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random final {
 public:
  explicit Random(std::uint32_t seed = 20240601u) : generator_(seed) {}
  void Seed(std::uint32_t seed) { generator_.seed(seed); }
  // Uniform in [min, max).
  float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(generator_); }
  int RangeInt(int min, int maxExclusive) {
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator_);
  }

 private:
  std::mt19937 generator_;
};

}  // namespace engine
