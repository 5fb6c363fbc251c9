// UiTraversal: walks the UI of the scene in drawing order -- root canvases
// in root order, each depth first -- and tells the visitor, for every active
// object, the opacity, interaction flags and clipping it inherits from the
// canvas groups and masks above it. Drawing and pointer routing share it, so
// what is drawn on top is what receives the press.
#pragma once

#include <functional>

#include "engine/math/Rect.h"

namespace engine {

class Scene;
class SceneObject;

struct UiNode {
  SceneObject* object = nullptr;
  float alpha = 1.0f;          // product of the canvas groups' opacities
  bool interactable = true;    // every canvas group above is interactable
  bool blocksRaycasts = true;  // every canvas group above blocks raycasts
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped
};

void VisitUi(const Scene& scene, const std::function<void(const UiNode&)>& visit);

// The screen-space bounding box of an object's rectangle.
Rect ScreenBounds(const SceneObject& object);

}  // namespace engine
