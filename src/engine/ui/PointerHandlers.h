// Pointer handler interfaces: a component implements the ones it wants and
// the EventSystem calls them. A press goes to the nearest object, from the
// topmost UI graphic under the pointer upwards, with a down or click
// handler; drags go to the nearest object with a drag handler. When a drag
// starts on a different component than the press, the press is cancelled
// (OnPointerUp without a click) -- so a scroll view takes over from a
// button inside it.
#pragma once

#include <string>

#include "engine/input/InputEvent.h"
#include "engine/math/Vector.h"

namespace engine {

struct PointerEvent {
  int finger = 0;
  Vector2 position;       // screen pixels
  Vector2 pressPosition;  // where the press began
  Vector2 delta;          // movement since the last event, pixels
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEvent& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

// The selected (focused) component: text fields.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnTextInput(const std::string& text) { (void)text; }
  virtual void OnKey(Key key) { (void)key; }
};

}  // namespace engine
