// Graphic: the base of everything the UI canvas draws (Image, Text). Holds
// the colour (its alpha is the graphic's own opacity, multiplied by the
// canvas groups above it) and whether the graphic catches pointer presses.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::White();  // tint and opacity
  bool raycastTarget = true;     // presses on it stop here
  // Multiplied with color when drawn; controls use it for their pressed
  // and disabled looks so that colour and fade tweens stay untouched.
  Color stateTint = Color::White();

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

  void ReadFields(FieldReader& fields) override;

 protected:
  void OnAttached() override;
};

}  // namespace engine
