// InputField: a one-line text field. A click focuses it (the platform's text
// input starts); typed text and backspace edit it and invoke ValueChanged;
// Return, a press elsewhere or losing focus ends the edit and invokes
// EditEnded. While focused a caret blinks after the text. Templates bind
// the two as "onValueChanged" and "onEndEdit", passing the text.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"

namespace engine {

class Image;
class Text;

class InputField final : public Selectable, public IPointerClickHandler, public ISelectHandler {
 public:
  Text* textComponent = nullptr;
  Graphic* placeholder = nullptr;  // shown while empty and not focused
  int characterLimit = 0;          // 0: no limit
  Event<const std::string&>::Sink ValueChanged() { return valueChanged_; }
  Event<const std::string&>::Sink EditEnded() { return editEnded_; }

  const std::string& GetText() const { return text_; }
  void SetText(std::string text, bool notify = true);
  bool IsFocused() const { return focused_; }

  void OnPointerClick(const PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& text) override;
  void OnKey(Key key) override;
  void ReadFields(FieldReader& fields) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Refresh();
  Event<const std::string&> valueChanged_;
  Event<const std::string&> editEnded_;
  std::string text_;
  bool focused_ = false;
  double focusTime_ = 0.0;
  Image* caret_ = nullptr;
};

}  // namespace engine
