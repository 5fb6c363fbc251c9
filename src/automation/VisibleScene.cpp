/*
 * Takes a snapshot of one frame's UI and answers questions from it. The constructor walks the
 * scene once, keeps the objects that are opaque enough and touch both the screen and their clip
 * area, and stores them in objects_; the queries only read that list. It is not refreshed, so a
 * changed scene needs a new VisibleScene, and the VisibleObject pointers handed out last only as
 * long as this one.
 */
#include "automation/VisibleScene.h"

#include <algorithm>

#include "engine/render/Graphic.h"
#include "engine/render/Text.h"
#include "engine/render/UiTraversal.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"

namespace {

// Touching edges count as overlap: on a screen 100 wide, a rectangle starting at x = 100 still
// passes, one at 101 does not.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x <= b.XMax() && b.x <= a.XMax() && a.y <= b.YMax() && b.y <= a.YMax();
}

void AppendOwnTexts(const VisibleObject& visible, std::vector<std::string>& texts) {
  for (const engine::Text* text : visible.object->GetComponents<engine::Text>()) {
    // The text's own alpha multiplies the inherited one: 0.1 under 0.05 gives 0.005, below
    // FadedOut, so the text is skipped although its object is listed.
    if (text->Enabled() && text->color.a * visible.alpha >= VisibleScene::FadedOut && !text->GetText().empty()) {
      texts.push_back(text->GetText());
    }
  }
}

}  // namespace

VisibleScene::VisibleScene(const engine::Scene& scene) : scene_(scene) {
  const engine::Vector2 size = scene.ScreenSize();
  const engine::Rect screen{0.0f, 0.0f, size.x, size.y};
  engine::VisitUi(scene, [&](const engine::UiNode& node) {
    if (node.alpha < FadedOut || !node.object->Rect()) return;
    const engine::Rect bounds = engine::ScreenBounds(*node.object);
    if (!Overlaps(bounds, screen)) return;
    if (node.clipped && !Overlaps(bounds, node.clip)) return;
    objects_.push_back({node.object, bounds, node.alpha, node.interactable});
  });
  // The traversal runs in drawing order, back to front.
  std::reverse(objects_.begin(), objects_.end());
}

const VisibleObject* VisibleScene::Find(const engine::SceneObject& object) const {
  for (const VisibleObject& visible : objects_) {
    if (visible.object == &object) return &visible;
  }
  return nullptr;
}

// A control whose object is not in objects_ is never usable. The canvas groups' part comes from
// the snapshot; the control's own state is asked at call time.
bool VisibleScene::IsUsable(const engine::Selectable& control) const {
  const VisibleObject* visible = Find(control.Object());
  return visible && visible->interactable && control.IsUsable();
}

std::vector<const VisibleObject*> VisibleScene::ControlsBoundTo(const std::string& operation) const {
  std::vector<const VisibleObject*> controls;
  for (const VisibleObject& visible : objects_) {
    for (const engine::Selectable* control : visible.object->GetComponents<engine::Selectable>()) {
      const auto& bound = control->BoundOperations();
      if (IsUsable(*control) && std::find(bound.begin(), bound.end(), operation) != bound.end()) {
        controls.push_back(&visible);
        // One match is enough; going on would list an object with two such controls twice.
        break;
      }
    }
  }
  return controls;
}

std::vector<std::string> VisibleScene::TextsOf(const engine::SceneObject& object, bool withDescendants) const {
  std::vector<std::string> texts;
  // In drawing order, so a control's label reads as drawn.
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    const engine::SceneObject& candidate = *it->object;
    if (&candidate != &object && !(withDescendants && candidate.IsDescendantOf(object))) continue;
    AppendOwnTexts(*it, texts);
  }
  return texts;
}

std::vector<std::string> VisibleScene::AllTexts() const {
  std::vector<std::string> texts;
  for (const VisibleObject& visible : objects_) AppendOwnTexts(visible, texts);
  return texts;
}

std::vector<const VisibleObject*> VisibleScene::AtPath(const std::string& path) const {
  std::vector<const VisibleObject*> found;
  for (const VisibleObject& visible : objects_) {
    if (visible.object->Path() == path) found.push_back(&visible);
  }
  return found;
}

// Only descendants in objects_ count, which leaves out children that are off screen or clipped
// away.
bool VisibleScene::Draws(const VisibleObject& visible) const {
  for (const VisibleObject& candidate : objects_) {
    if (candidate.object != visible.object && !candidate.object->IsDescendantOf(*visible.object)) continue;
    for (const engine::Graphic* graphic : candidate.object->GetComponents<engine::Graphic>()) {
      if (graphic->Enabled() && graphic->color.a * candidate.alpha >= FadedOut) return true;
    }
  }
  return false;
}
