// EventSystem: routes pointers to the UI. A press is given to the front-most
// UI graphic under it that catches raycasts (canvas groups may let presses
// through; masks hide what lies outside them) and from there to the nearest
// handler (see PointerHandlers.h). Whether the press landed on UI is what
// the touch facility records as "started over GUI". Also keeps the selected
// component (the focused text field), which receives text and keys.
//
// Front-most means drawn last: hit-testing walks the same traversal as the
// renderer (UiTraversal.h), so what is seen in front is what is pressed. The
// order is the scene's -- root canvases in root order, each depth first, a
// later sibling in front of an earlier one and of everything below it --
// so an object moved to the last place among its siblings (a pop-up opened
// over the screen) is in front of the rest of the UI, and all UI is in front
// of the world. HitTest answers for any point what a press there would
// reach, for the game (the board ignores presses that start on UI) and for
// automation (which button is under this point).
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
class Selectable;

// What a press at a screen point would reach.
struct UiHit {
  SceneObject* object = nullptr;      // the front-most raycast-catching graphic's object; none: no UI there
  Selectable* selectable = nullptr;   // the control the press goes to, when it is one (usable or not)
  Component* pressHandler = nullptr;  // the component the press goes to (a control, a scroll view, ...)
  bool blocksInput = false;           // the point is over UI that takes presses from what lies beneath

  explicit operator bool() const { return object != nullptr; }
};

class EventSystem final {
 public:
  static constexpr float DragThreshold = 10.0f;  // canvas units before a drag starts

  explicit EventSystem(Scene& scene) : scene_(scene) {}

  // Objects of the raycast-catching graphics under the point, front-most first.
  std::vector<SceneObject*> RaycastAll(Vector2 screen) const;
  // The front-most UI under the point and the control a press there goes to.
  UiHit HitTest(Vector2 screen) const;
  // Whether the point is over UI that blocks input (a press there is the
  // UI's, not the world's).
  bool IsOverUi(Vector2 screen) const { return HitTest(screen).blocksInput; }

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
