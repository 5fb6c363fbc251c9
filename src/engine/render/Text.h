// Text: a UI label drawn with the engine's font (DejaVu Sans unless the
// engine options name another). The backend caches each rendered run by
// font, size, text and wrap width, so an unchanged label costs nothing.
#pragma once

#include <string>

#include "engine/render/DrawCommand.h"
#include "engine/render/Graphic.h"

namespace engine {

class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;        // UTF-8
  float fontSize = 48.0f;  // canvas units
  bool bold = false;
  bool wrap = true;  // wrap at the rectangle's width
  TextAlignment alignment = TextAlignment::MiddleCenter;

  void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
