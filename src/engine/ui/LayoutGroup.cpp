#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void LayoutGroup::Apply() {
  RectTransform* own = Object().Rect();
  if (!own) return;
  std::vector<SceneObject*> children;
  for (auto* child : Object().Children()) {
    if (child->ActiveSelf() && !child->IsDestroyed() && child->Rect()) children.push_back(child);
  }
  const int alignment = static_cast<int>(childAlignment);
  const int row = alignment / 3;     // 0 upper, 1 middle, 2 lower
  const int column = alignment % 3;  // 0 left, 1 centre, 2 right
  const size_t n = children.size();

  std::vector<Vector2> sizes;
  for (auto* child : children) sizes.push_back(child->Rect()->Size());
  const float gaps = n > 1 ? spacing * static_cast<float>(n - 1) : 0.0f;
  if (fitContent) {
    float along = gaps;
    float across = 0.0f;
    for (const auto& s : sizes) {
      along += horizontal_ ? s.x : s.y;
      across = std::max(across, horizontal_ ? s.y : s.x);
    }
    Vector2 size = own->Size();
    if (horizontal_)
      size.x = along + padding.left + padding.right;
    else
      size.y = along + padding.top + padding.bottom;
    (void)across;
    own->SetSize(size);
  }
  const Rect r = own->GetRect();
  const float innerW = r.width - padding.left - padding.right;
  const float innerH = r.height - padding.top - padding.bottom;

  for (auto& s : sizes) {
    if (horizontal_) {
      if (childControlHeight && childForceExpandHeight) s.y = innerH;
      if (childControlWidth && childForceExpandWidth && n > 0) s.x = (innerW - gaps) / static_cast<float>(n);
    } else {
      if (childControlWidth && childForceExpandWidth) s.x = innerW;
      if (childControlHeight && childForceExpandHeight && n > 0) s.y = (innerH - gaps) / static_cast<float>(n);
    }
  }
  float total = gaps;
  for (const auto& s : sizes) total += horizontal_ ? s.x : s.y;

  float cursor = 0.0f;
  if (horizontal_)
    cursor = column == 1 ? (innerW - total) / 2 : column == 2 ? innerW - total : 0.0f;
  else
    cursor = row == 1 ? (innerH - total) / 2 : row == 2 ? innerH - total : 0.0f;

  for (size_t i = 0; i < n; ++i) {
    RectTransform& rect = *children[i]->Rect();
    const Vector2 s = sizes[i];
    float x = 0, y = 0;  // offset of the child's top-left from the inner area's top-left
    if (horizontal_) {
      x = cursor;
      y = row == 1 ? (innerH - s.y) / 2 : row == 2 ? innerH - s.y : 0.0f;
      cursor += s.x + spacing;
    } else {
      y = cursor;
      x = column == 1 ? (innerW - s.x) / 2 : column == 2 ? innerW - s.x : 0.0f;
      cursor += s.y + spacing;
    }
    x += padding.left;
    y += padding.top;
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.sizeDelta = s;
    rect.anchoredPosition = {x + rect.pivot.x * s.x, -(y + (1 - rect.pivot.y) * s.y)};
  }
}

void LayoutGroup::ReadFields(FieldReader& f) {
  std::vector<float> pad;
  if (f.Read("padding", pad)) {
    if (pad.size() == 4)
      padding = {pad[0], pad[1], pad[2], pad[3]};
    else
      f.Error("padding", "expected [left, right, top, bottom]");
  }
  f.Read("spacing", spacing);
  f.ReadEnum("childAlignment", childAlignment, TextAlignmentNames);
  f.Read("childControlWidth", childControlWidth);
  f.Read("childControlHeight", childControlHeight);
  f.Read("childForceExpandWidth", childForceExpandWidth);
  f.Read("childForceExpandHeight", childForceExpandHeight);
  f.Read("fitContent", fitContent);
}

void ForceLayout(SceneObject& root) {
  auto groups = root.GetComponentsInChildren<LayoutGroup>();
  // Children first so groups that fit their content have their size, then
  // parents first so every group places children of their final size.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->Apply();
  for (auto* group : groups) group->Apply();
}

}  // namespace engine
