/*
 * Turns screen points into calls on UI components. A point is tested against the drawn graphics,
 * the last one hit is taken as front-most, and the search climbs from it to a component with a
 * suitable interface. Per finger, a Pointer record made on press carries the press and drag
 * targets through moves until release, so later events go to those targets wherever the finger is.
 * Text and keys go to the selected component instead. Handlers may destroy objects, so targets are
 * tested with Alive again between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/render/Graphic.h"
#include "engine/render/UiTraversal.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Climbs from the object to the root and stops at the first active component that implements at
// least one of the interfaces. On one object, component order decides. This is how a press on a
// button's label reaches the button.
template <class... Interfaces>
Component* NearestHandler(SceneObject* from, SceneObject** owner) {
  for (SceneObject* o = from; o; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      if ((dynamic_cast<Interfaces*>(component.get()) || ...)) {
        *owner = o;
        return component.get();
      }
    }
  }
  *owner = nullptr;
  return nullptr;
}

// Every raycast-catching object under the point, in drawing order (back to
// front).
template <class Visit>
void ForEachHit(const Scene& scene, Vector2 screen, Visit&& visit) {
  VisitUi(scene, [&](const UiNode& node) {
    // Cheap rejections come first: nodes that let presses through, nodes without a rectangle, and
    // points outside the node's clip area.
    if (!node.blocksRaycasts || !node.object->Rect()) return;
    if (node.clipped && !node.clip.Contains(screen)) return;
    for (const auto& component : node.object->Components()) {
      auto* graphic = dynamic_cast<const Graphic*>(component.get());
      if (!graphic || !graphic->Enabled() || !graphic->raycastTarget) continue;
      if (node.object->Rect()->ContainsWorldPoint(screen)) {
        visit(node.object);
        // Leaves the visit of this node alone, so an object with several matching graphics is
        // reported once.
        return;
      }
    }
  });
}

}  // namespace

bool EventSystem::Alive(SceneObject* object) const { return object && !object->IsDestroyed(); }

std::vector<SceneObject*> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<SceneObject*> hits;
  ForEachHit(scene_, screen, [&](SceneObject* object) { hits.push_back(object); });
  std::reverse(hits.begin(), hits.end());
  return hits;
}

UiHit EventSystem::HitTest(Vector2 screen) const {
  UiHit hit;
  // Hits arrive back to front and overwrite each other, so the last one kept is the front-most.
  ForEachHit(scene_, screen, [&](SceneObject* object) { hit.object = object; });
  if (!hit.object) return hit;
  hit.blocksInput = true;
  SceneObject* owner = nullptr;
  hit.pressHandler = NearestHandler<IPointerDownHandler, IPointerClickHandler>(hit.object, &owner);
  // Stays null when there is no handler or when the handler is not a Selectable, such as a scroll
  // view.
  hit.selectable = dynamic_cast<Selectable*>(hit.pressHandler);
  return hit;
}

bool EventSystem::PointerDown(int finger, Vector2 position) {
  const UiHit hit = HitTest(position);
  Pointer pointer;
  pointer.pressPosition = pointer.position = position;
  if (hit) {
    // Looked up again because the press needs the owning object too, which HitTest does not
    // return. PointerUp compares that object with the one released on.
    pointer.pressHandler = NearestHandler<IPointerDownHandler, IPointerClickHandler>(hit.object, &pointer.pressObject);
    pointer.dragHandler =
        NearestHandler<IBeginDragHandler, IDragHandler, IEndDragHandler>(hit.object, &pointer.dragObject);
  }
  // A press anywhere but on the selected component ends its selection, before the new target hears
  // of the press. Pressing the selected field again keeps its focus.
  if (selected_ && (!pointer.pressHandler || pointer.pressHandler != selected_)) SetSelected(nullptr);
  pointers_[finger] = pointer;
  if (auto* down = dynamic_cast<IPointerDownHandler*>(pointer.pressHandler)) {
    down->OnPointerDown({finger, position, position, {}});
  }
  return hit.blocksInput;
}

void EventSystem::PointerMove(int finger, Vector2 position) {
  auto it = pointers_.find(finger);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  // Built before p.position is overwritten, as the delta is measured from the previous move and
  // not from the press.
  const PointerEvent event{finger, position, p.pressPosition, position - p.position};
  p.position = position;
  if (!Alive(p.dragObject)) return;
  if (!p.dragging) {
    // The threshold is in canvas units, so at a canvas scale of 2 the finger must travel 20 screen
    // units from the press point. Once dragging is set, moving back does not end the drag.
    if ((position - p.pressPosition).Length() < DragThreshold * scene_.CanvasScale()) return;
    p.dragging = true;
    // When a different component takes the drag, as when a list is scrolled by a button in it, the
    // pressed one gets its OnPointerUp now and no click later. When both are the same component
    // the press goes on.
    if (Alive(p.pressObject) && p.pressHandler && p.pressHandler != p.dragHandler && !p.pressCancelled) {
      p.pressCancelled = true;
      if (auto* up = dynamic_cast<IPointerUpHandler*>(p.pressHandler)) up->OnPointerUp(event);
    }
    if (auto* begin = dynamic_cast<IBeginDragHandler*>(p.dragHandler)) begin->OnBeginDrag(event);
  }
  // Tested again because OnPointerUp or OnBeginDrag may have destroyed the target.
  if (!Alive(p.dragObject)) return;
  if (auto* drag = dynamic_cast<IDragHandler*>(p.dragHandler)) drag->OnDrag(event);
}

void EventSystem::PointerUp(int finger, Vector2 position) {
  auto it = pointers_.find(finger);
  if (it == pointers_.end()) return;
  // Copied and erased before any handler runs, so the finger already counts as released if a
  // handler calls back into this class.
  const Pointer p = it->second;
  pointers_.erase(it);
  const PointerEvent event{finger, position, p.pressPosition, position - p.position};
  if (Alive(p.pressObject) && p.pressHandler && !p.pressCancelled) {
    if (auto* up = dynamic_cast<IPointerUpHandler*>(p.pressHandler)) up->OnPointerUp(event);
    const UiHit hit = HitTest(position);
    SceneObject* releasedOn = nullptr;
    if (hit) NearestHandler<IPointerDownHandler, IPointerClickHandler>(hit.object, &releasedOn);
    // A click needs the release to resolve to the object that was pressed; sliding off and letting
    // go gives OnPointerUp alone. OnPointerUp may have destroyed the object, hence the second
    // Alive.
    if (releasedOn == p.pressObject && Alive(p.pressObject)) {
      if (auto* click = dynamic_cast<IPointerClickHandler*>(p.pressHandler)) click->OnPointerClick(event);
    }
  }
  if (p.dragging && Alive(p.dragObject)) {
    if (auto* end = dynamic_cast<IEndDragHandler*>(p.dragHandler)) end->OnEndDrag(event);
  }
}

Component* EventSystem::Selected() const { return Alive(selectedObject_) ? selected_ : nullptr; }

void EventSystem::SetSelected(Component* component) {
  Component* previous = Selected();
  if (previous == component) return;
  // Cleared before OnDeselect, so a handler that clears the selection again finds nothing selected
  // and does not recurse. A component without ISelectHandler leaves the selection empty.
  selected_ = nullptr;
  selectedObject_ = nullptr;
  if (auto* handler = dynamic_cast<ISelectHandler*>(previous)) handler->OnDeselect();
  if (auto* handler = dynamic_cast<ISelectHandler*>(component)) {
    selected_ = component;
    selectedObject_ = &component->Object();
    handler->OnSelect();
  }
}

void EventSystem::TextInput(const std::string& text) {
  if (auto* handler = dynamic_cast<ISelectHandler*>(Selected())) handler->OnTextInput(text);
}

void EventSystem::KeyDown(Key key) {
  if (auto* handler = dynamic_cast<ISelectHandler*>(Selected())) {
    // The selected component takes the key even if it ignores it, so shortcuts stay silent while a
    // field has focus.
    handler->OnKey(key);
    return;
  }
  unhandledKey_.Invoke(key);
}

}  // namespace engine
