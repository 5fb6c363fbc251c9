// ScoreTable: how promising the arrangements of a layer looked, by their
// hash, in one flat table with open addressing (a node-based map of a few
// million entries costs seconds to build and to free). Filled on one thread,
// then read.
#pragma once

#include <cstdint>
#include <vector>

class ScoreTable final {
 public:
  struct Score {
    std::int16_t deboarded = 0;
    std::int16_t shortfall = 0;
  };

  explicit ScoreTable(size_t count) {
    size_t capacity = 1024;
    while (capacity * 2 < count * 3) capacity *= 2;  // at most two thirds full
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
  }

  // The first score given for a hash is kept.
  void Add(std::uint64_t hash, Score score) {
    const std::uint64_t key = Key(hash);
    for (size_t i = key & mask_;; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return;
      if (slots_[i].key == Empty) {
        slots_[i] = {key, score};
        return;
      }
    }
  }

  const Score* Find(std::uint64_t hash) const {
    const std::uint64_t key = Key(hash);
    for (size_t i = key & mask_;; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return &slots_[i].score;
      if (slots_[i].key == Empty) return nullptr;
    }
  }

 private:
  static constexpr std::uint64_t Empty = 0;
  static std::uint64_t Key(std::uint64_t hash) { return hash == Empty ? 1 : hash; }

  struct Slot {
    std::uint64_t key = Empty;
    Score score;
  };
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};
