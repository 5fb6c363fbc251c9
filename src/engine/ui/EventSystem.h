// EventSystem: routes pointers to the UI. A press is given to the topmost
// UI graphic under it that catches raycasts (canvas groups may let presses
// through; masks hide what lies outside them) and from there to the nearest
// handler (see PointerHandlers.h). Whether the press landed on UI is what
// the touch facility records as "started over GUI". Also keeps the selected
// component (the focused text field), which receives text and keys.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/math/Vector.h"
#include "engine/util/Event.h"

namespace engine {

class Component;
class ISelectHandler;
class Scene;
class SceneObject;

class EventSystem final {
 public:
  static constexpr float DragThreshold = 10.0f;  // canvas units before a drag starts

  explicit EventSystem(Scene& scene) : scene_(scene) {}

  // Objects of the raycast-catching graphics under the point, topmost first.
  std::vector<SceneObject*> RaycastAll(Vector2 screen) const;
  bool IsOverUi(Vector2 screen) const { return !RaycastAll(screen).empty(); }

  // Returns whether the press landed on UI.
  bool PointerDown(int finger, Vector2 position);
  void PointerMove(int finger, Vector2 position);
  void PointerUp(int finger, Vector2 position);
  void TextInput(const std::string& text);
  void KeyDown(Key key);

  // Keys that no selected text field takes (tools bind shortcuts to them).
  Event<Key>::Sink UnhandledKey() { return unhandledKey_; }

  Component* Selected() const;
  // Selects a component that implements ISelectHandler (nullptr clears).
  void SetSelected(Component* component);
  bool WantsTextInput() const { return Selected() != nullptr; }

 private:
  struct Pointer {
    Vector2 pressPosition;
    Vector2 position;
    SceneObject* pressObject = nullptr;
    Component* pressHandler = nullptr;
    SceneObject* dragObject = nullptr;
    Component* dragHandler = nullptr;
    bool dragging = false;
    bool pressCancelled = false;
  };
  bool Alive(SceneObject* object) const;

  Scene& scene_;
  Event<Key> unhandledKey_;
  std::map<int, Pointer> pointers_;
  Component* selected_ = nullptr;
  SceneObject* selectedObject_ = nullptr;
};

}  // namespace engine
