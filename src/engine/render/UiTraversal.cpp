/*
 * Walks the UI tree from each root canvas, parent before children, and hands the visitor one node
 * per active object. Nodes are passed by value, so what a branch accumulates reaches its
 * descendants but not its siblings.
 */
#include "engine/render/UiTraversal.h"

#include <algorithm>

#include "engine/render/CanvasGroup.h"
#include "engine/render/RectMask.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

void Visit(SceneObject& object, UiNode inherited, const std::function<void(const UiNode&)>& visit) {
  if (object.IsDestroyed() || !object.ActiveSelf()) return;
  UiNode node = inherited;
  node.object = &object;
  for (const auto& component : object.Components()) {
    if (!component->Enabled()) continue;
    // An object's own groups count for itself too: 0.5 under a parent's 0.5 gives 0.25.
    if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) {
      node.alpha *= group->alpha;
      node.interactable = node.interactable && group->interactable;
      node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
  }
  // Visited before its own mask is applied, so a mask clips the children and not itself.
  visit(node);
  if (object.GetComponent<RectMask>() && object.Rect()) {
    const Rect bounds = ScreenBounds(object);
    node.clip = node.clipped ? node.clip.Intersect(bounds) : bounds;
    node.clipped = true;
  }
  for (auto* child : object.Children()) Visit(*child, node, visit);
}

}  // namespace

// The object must have a rectangle. A rotated one yields the larger axis-aligned box around it.
Rect ScreenBounds(const SceneObject& object) {
  Vector2 corners[4];
  object.Rect()->WorldCorners(corners);
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void VisitUi(const Scene& scene, const std::function<void(const UiNode&)>& visit) {
  const auto roots = scene.Roots();
  for (auto* root : roots) {
    if (root->IsRootCanvas()) Visit(*root, UiNode{}, visit);
  }
}

}  // namespace engine
