// Asset: the base of everything the asset loader hands out (layout
// templates, sprites, audio clips, the mixer, text and data records).
// Loaded assets are shared and immutable once loaded.
#pragma once

#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  // The key the asset was loaded under.
  const std::string& Key() const { return key_; }
  void SetKey(std::string key) { key_ = std::move(key); }

 private:
  std::string key_;
};

}  // namespace engine
