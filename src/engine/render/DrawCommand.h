// DrawCommand: one entry of the frame's draw list, in screen pixels with the
// origin at the lower-left corner and y growing upwards. The renderer builds
// the list from the scene; a render backend turns it into pixels (the null
// backend discards it). Equal lists mean an unchanged screen.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneForward.h"

namespace engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The names templates write alignments with.
inline constexpr std::array<std::pair<std::string_view, TextAlignment>, 9> TextAlignmentNames{{
    {"UpperLeft", TextAlignment::UpperLeft},
    {"UpperCenter", TextAlignment::UpperCenter},
    {"UpperRight", TextAlignment::UpperRight},
    {"MiddleLeft", TextAlignment::MiddleLeft},
    {"MiddleCenter", TextAlignment::MiddleCenter},
    {"MiddleRight", TextAlignment::MiddleRight},
    {"LowerLeft", TextAlignment::LowerLeft},
    {"LowerCenter", TextAlignment::LowerCenter},
    {"LowerRight", TextAlignment::LowerRight},
}};

struct DrawCommand {
  enum class Kind { Sprite, Rect, Text };

  Kind kind = Kind::Rect;
  SpriteRef sprite;       // Sprite: what to draw
  Vector2 center;         // centre of the quad
  Vector2 size;           // unrotated size of the quad
  float rotation = 0.0f;  // degrees, counter-clockwise
  bool flipX = false;
  Color color;            // tint and opacity
  std::string text;       // Text: UTF-8
  float fontSize = 0.0f;  // Text: pixel height
  bool bold = false;
  bool wrap = true;  // Text: wrap at the quad's width
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool clipped = false;
  Rect clip;                     // when clipped: visible part of the screen
  const void* source = nullptr;  // the component that made it (tests, debugging)

  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

using DrawList = std::vector<DrawCommand>;

}  // namespace engine
