// CanvasGroup: opacity and interaction flags for a UI subtree. Opacities
// multiply down the tree; a group that is not interactable makes every
// control below it unusable; one that does not block raycasts lets presses
// pass to what lies beneath.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;

  void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
