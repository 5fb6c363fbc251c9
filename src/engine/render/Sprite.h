// Sprite: an image asset from an SVG or PNG content file. It keeps the file's
// bytes and natural pixel size; the render backend rasterises an SVG once
// per pixel size it is drawn at and caches the texture by Id(). In the
// world a sprite is PixelSize / PixelsPerUnit units big.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneForward.h"

namespace engine {

class Sprite final : public Asset {
 public:
  enum class Format { Svg, Png };
  static constexpr float DefaultPixelsPerUnit = 100.0f;

  Sprite(Format format, std::vector<unsigned char> data, int pixelWidth, int pixelHeight,
         float pixelsPerUnit = DefaultPixelsPerUnit)
      : format_(format),
        data_(std::move(data)),
        width_(pixelWidth),
        height_(pixelHeight),
        pixelsPerUnit_(pixelsPerUnit),
        id_(NextId()) {}

  Format GetFormat() const { return format_; }
  const std::vector<unsigned char>& Data() const { return data_; }
  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  Vector2 PixelSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  Vector2 WorldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
  std::uint64_t Id() const { return id_; }

 private:
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }
  Format format_;
  std::vector<unsigned char> data_;
  int width_;
  int height_;
  float pixelsPerUnit_;
  std::uint64_t id_;
};

}  // namespace engine
