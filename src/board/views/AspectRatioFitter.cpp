/*
 * Derives one side of the object's rectangle from the other side and the ratio, once per call; it
 * does not follow later size changes by itself.
 */
#include "board/views/AspectRatioFitter.h"

#include "engine/assets/FieldReader.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

void AspectRatioFitter::SetLayoutHorizontal() {
  engine::RectTransform* rect = Object().Rect();
  // A ratio of 0 would divide by zero and a negative one would give a negative side, so the
  // rectangle is left alone.
  if (!rect || aspectRatio <= 0.0f) return;
  const engine::Vector2 size = rect->Size();
  switch (aspectMode) {
    case AspectMode::None:
      return;
    case AspectMode::WidthControlsHeight:
      // A width of 300 at ratio 1.5 gives a height of 200.
      rect->SetSize({size.x, size.x / aspectRatio});
      return;
    case AspectMode::HeightControlsWidth:
      rect->SetSize({size.y * aspectRatio, size.y});
      return;
  }
}

void AspectRatioFitter::ReadFields(engine::FieldReader& fields) {
  fields.ReadEnum("aspectMode", aspectMode,
                  {{"None", AspectMode::None},
                   {"WidthControlsHeight", AspectMode::WidthControlsHeight},
                   {"HeightControlsWidth", AspectMode::HeightControlsWidth}});
  fields.Read("aspectRatio", aspectRatio);
}
