/*
 * Keeps the typed string in text_ and mirrors it into a text component, a placeholder and a caret
 * image. Edits from keys and typed text go through SetText, which applies the limit, redraws and
 * notifies. Focus is owned by the event system: a click or an ending key asks it to change the
 * selection, and its OnSelect and OnDeselect calls set the state here. Update then places and
 * blinks the caret.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace engine {
namespace {

// Removes the last UTF-8 code point.
void PopCodePoint(std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so bytes are dropped up to and including the
  // first that does not. For the two bytes C3 A9, A9 goes on and C3 stops.
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

size_t CodePoints(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace

void InputField::Awake() {
  Selectable::Awake();
  SceneObject& caretObject = GetScene().CreateUIObject("Caret", &Object());
  caret_ = &caretObject.AddComponent<Image>();
  // The caret must not catch presses meant for the field beneath it.
  caret_->raycastTarget = false;
  caret_->color = textComponent ? textComponent->color : Color::Black();
  caretObject.SetActive(false);
  Refresh();
}

void InputField::SetText(std::string text, bool notify) {
  if (characterLimit > 0) {
    while (CodePoints(text) > static_cast<size_t>(characterLimit)) PopCodePoint(text);
  }
  // Compared after trimming, so typing at the limit changes nothing: with a limit of 5, "hello"
  // plus "!" is cut back to "hello" and no event is sent.
  if (text == text_) return;
  text_ = std::move(text);
  Refresh();
  if (notify) valueChanged_.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
  if (IsUsable()) GetEngine().Events().SetSelected(this);
}

void InputField::OnSelect() {
  focused_ = true;
  focusTime_ = GetEngine().Loop().Time();
  Refresh();
}

void InputField::OnDeselect() {
  // Keeps EditEnded to one call per edit.
  if (!focused_) return;
  focused_ = false;
  Refresh();
  editEnded_.Invoke(text_);
}

void InputField::OnTextInput(const std::string& text) {
  if (!IsUsable()) return;
  SetText(text_ + text);
}

void InputField::OnKey(Key key) {
  if (key == Key::Backspace && !text_.empty()) {
    std::string shorter = text_;
    PopCodePoint(shorter);
    SetText(shorter);
  } else if (key == Key::Return || key == Key::Escape) {
    // Goes through the event system, which calls OnDeselect and so ends the edit. Escape keeps the
    // typed text, just as Return does.
    GetEngine().Events().SetSelected(nullptr);
  }
}

void InputField::Refresh() {
  if (textComponent) textComponent->SetText(text_);
  if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
}

void InputField::Update() {
  if (!caret_) return;
  SceneObject& caretObject = caret_->Object();
  if (!focused_ || !textComponent) {
    caretObject.SetActive(false);
    return;
  }
  // Blinks twice a second, visible first.
  const double since = GetEngine().Loop().Time() - focusTime_;
  // Timed from the moment of focus: 1.25 seconds after it the remainder 0.25 shows the caret, at
  // 1.75 it is hidden.
  caretObject.SetActive(std::fmod(since, 1.0) < 0.5);
  const float fontSize = textComponent->fontSize;
  const Vector2 measured = GetEngine().MeasureText(text_, fontSize, textComponent->bold);
  auto& rect = caretObject.EnsureRect();
  const Rect field = textComponent->Object().Rect()->GetRect();
  // A font size of 36 gives a caret 3 wide and 39.6 high; below 24 the width stays at 2.
  rect.sizeDelta = {std::max(2.0f, fontSize / 12.0f), fontSize * 1.1f};
  caretObject.SetPosition(textComponent->Object().Position());
  // The measured width is capped at the text's rectangle, so a long text leaves the caret at the
  // right edge.
  const Vector2 left = textComponent->Object().TransformPoint({field.x + std::min(measured.x, field.width), 0});
  caretObject.SetPosition({left.x, left.y, 0});
}

void InputField::ReadFields(FieldReader& f) {
  Selectable::ReadFields(f);
  f.Ref("textComponent", textComponent);
  f.Ref("placeholder", placeholder);
  f.Read("characterLimit", characterLimit);
  std::string initial;
  // Set without SetText, so loading sends no ValueChanged; Refresh in Awake shows it.
  if (f.Read("text", initial)) text_ = initial;
}

}  // namespace engine
