// The opacity of a copy the core game states fade (the level-start banner,
// the phase change) is the alpha of the CanvasGroup on its root; a template
// without one gets one.
#pragma once

#include "engine/render/CanvasGroup.h"
#include "engine/scene/SceneObject.h"

inline engine::CanvasGroup& CopyOpacity(engine::SceneObject& copy) {
  if (auto* group = copy.GetComponent<engine::CanvasGroup>()) return *group;
  return copy.AddComponent<engine::CanvasGroup>();
}
