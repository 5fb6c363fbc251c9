// TextEntryPopUp: the pop-ups with a text field, a confirm button and a
// message line (the voucher and the add-friend pop-ups). The confirm button
// is usable only while the field holds text; Confirm disables it and hands
// the text on (Submit); the answer shows its message (made visible) and,
// where the pop-up says so, enables the button again. The panel stands
// still on entry.
//
// Template fields, besides the pop-up's: `inputField` (InputField, its
// "onValueChanged" bound to "<Presenter>.OnTextChanged"), `redeemButton`
// (the confirm Button, bound to "<Presenter>.Confirm"), `messageText` (Text,
// hidden until a message comes).
#pragma once

#include <memory>
#include <string>

#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/popups/PopUpPresenter.h"

class TextEntryPopUp : public PopUpPresenter {
 public:
  engine::InputField* inputField = nullptr;
  engine::Button* redeemButton = nullptr;
  engine::Text* messageText = nullptr;

  void OnTextChanged(const std::string& text);
  void Confirm();

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  TextEntryPopUp() : PopUpPresenter(PopUpEntry::None) {}

  void Awake() override;
  void OnDestroy() override;

  // The typed text, once the button was pressed and disabled.
  virtual void Submit(const std::string& text) = 0;
  // Shows the message, green when it tells of success, else red; `enable`
  // makes the button usable again.
  void ShowMessage(const std::string& message, bool success, bool enable);
  // False once the copy is gone: answers that arrive later do nothing.
  std::shared_ptr<bool> Alive() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
