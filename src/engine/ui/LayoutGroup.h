// HorizontalLayoutGroup and VerticalLayoutGroup: place the active children
// of their object in a row or column, with padding, spacing and an
// alignment of the whole block; they may set the children's sizes (control)
// and share the free space among them (force expand). Layout runs in the
// frame's late update; ForceLayout applies it at once to a subtree.
#pragma once

#include "engine/render/DrawCommand.h"
#include "engine/scene/Component.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0.0f;
  TextAlignment childAlignment = TextAlignment::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool fitContent = false;  // resize along the layout axis to hold the children

  // Places the children now.
  void Apply();
  void ReadFields(FieldReader& fields) override;

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}
  void LateUpdate() override { Apply(); }

 private:
  bool horizontal_;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
};

class SceneObject;
// Applies every layout group in the subtree, parents first.
void ForceLayout(SceneObject& root);

}  // namespace engine
