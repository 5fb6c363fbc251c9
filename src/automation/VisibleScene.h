// VisibleScene: the UI as the player sees it this frame -- every active UI
// object that is drawn with some opacity and lies at least partly on the
// screen, with its screen rectangle, texts and controls -- and the checks a
// script makes against it: which controls are usable, which texts show, and
// whether a point reaches a control or something is drawn over it there.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {
class Scene;
class SceneObject;
class Selectable;
}  // namespace engine

struct VisibleObject {
  engine::SceneObject* object = nullptr;
  engine::Rect screen;       // pixels from the lower-left corner
  float alpha = 1.0f;        // what the canvas groups above leave of its opacity
  bool interactable = true;  // every canvas group above is interactable
};

class VisibleScene final {
 public:
  // Below this inherited opacity an object counts as faded out.
  static constexpr float FadedOut = 0.01f;

  explicit VisibleScene(const engine::Scene& scene);

  // Front-most first.
  const std::vector<VisibleObject>& Objects() const { return objects_; }
  const VisibleObject* Find(const engine::SceneObject& object) const;
  bool IsVisible(const engine::SceneObject& object) const { return Find(object) != nullptr; }

  // The visible, usable controls bound to the operation ("Component.Operation"), front-most first.
  std::vector<const VisibleObject*> ControlsBoundTo(const std::string& operation) const;
  // A control is usable when it is interactable and enabled, no canvas group
  // above it forbids it, and it is visible.
  bool IsUsable(const engine::Selectable& control) const;
  // The shown texts of the object's own Text components, or of it and its visible descendants.
  std::vector<std::string> TextsOf(const engine::SceneObject& object, bool withDescendants) const;
  // Every visible text, front-most first.
  std::vector<std::string> AllTexts() const;
  // The visible objects at that name path from a root, front-most first.
  std::vector<const VisibleObject*> AtPath(const std::string& path) const;
  // Whether the object or one of its visible descendants draws something:
  // an enabled image or text that is not faded out (a toggle's graphic is
  // switched off, not hidden).
  bool Draws(const VisibleObject& visible) const;

 private:
  const engine::Scene& scene_;
  std::vector<VisibleObject> objects_;
};
