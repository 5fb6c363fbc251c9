// ArrangementSet: the hashes of the arrangements a search has found, in one
// flat table with open addressing. The hashes are already well mixed, so
// their low bits pick the slot. Lookups may run on many threads at once
// while nobody inserts.
#pragma once

#include <cstdint>
#include <vector>

class ArrangementSet final {
 public:
  bool Contains(std::uint64_t hash) const {
    if (slots_.empty()) return false;
    const std::uint64_t key = Key(hash);
    for (size_t i = key & mask_;; i = (i + 1) & mask_) {
      if (slots_[i] == key) return true;
      if (slots_[i] == Empty) return false;
    }
  }

  // False when it was there already.
  bool Insert(std::uint64_t hash) {
    if ((size_ + 1) * 2 > slots_.size()) Grow(size_ + 1);
    const std::uint64_t key = Key(hash);
    for (size_t i = key & mask_;; i = (i + 1) & mask_) {
      if (slots_[i] == key) return false;
      if (slots_[i] == Empty) {
        slots_[i] = key;
        ++size_;
        return true;
      }
    }
  }

  // Makes room for `count` hashes in all without growing on the way.
  void Reserve(size_t count) {
    if (count * 2 > slots_.size()) Grow(count);
  }

  size_t Size() const { return size_; }

 private:
  static constexpr std::uint64_t Empty = 0;
  // The empty slot's value stands for itself nowhere: 0 is kept as 1.
  static std::uint64_t Key(std::uint64_t hash) { return hash == Empty ? 1 : hash; }

  void Grow(size_t count) {
    size_t capacity = 1024;
    while (capacity < count * 2) capacity *= 2;
    std::vector<std::uint64_t> old(capacity, Empty);
    old.swap(slots_);
    mask_ = capacity - 1;
    for (std::uint64_t key : old) {
      if (key == Empty) continue;
      size_t i = key & mask_;
      while (slots_[i] != Empty) i = (i + 1) & mask_;
      slots_[i] = key;
    }
  }

  std::vector<std::uint64_t> slots_;
  size_t mask_ = 0;
  size_t size_ = 0;
};
