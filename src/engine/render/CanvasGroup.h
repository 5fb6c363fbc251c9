// CanvasGroup: opacity and interaction flags for a UI subtree, for screens
// and pop-ups that fade. Opacities multiply down the tree; a group that is
// not interactable makes every control below it unusable (presses on them
// are still taken, and do nothing); one that does not block raycasts lets
// presses pass to what lies beneath, however opaque it is drawn. Flags
// combine down the tree: a group cannot switch back on what a group above it
// switched off. Opacity does not decide hit-testing: a subtree faded to 0
// still takes presses until its group stops blocking raycasts.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;          // 0..1
  bool interactable = true;    // true
  bool blocksRaycasts = true;  // true

  void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
