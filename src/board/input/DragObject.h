// DragObject: one drag in progress -- the dragged passenger view and where
// it started.
#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/SceneForward.h"

struct DragObject {
  engine::SceneObject* ViewObject = nullptr;
  engine::Vector3 StartPosition;       // world position when the drag began
  engine::Vector3 LocalStartPostion;   // local position then; gives the origin cell
  engine::Vector3 WorldOffsetToTouch;  // StartPosition minus the touch's world position
  int OriginalLayer = 0;               // the view's layer before the drag
};
