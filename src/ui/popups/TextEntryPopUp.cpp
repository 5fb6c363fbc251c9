/*
 * Takes a typed text from the field to the subclass's Submit and brings the answer back through
 * ShowMessage, with the button's state marking which step the pop-up is in.
 */
#include "ui/popups/TextEntryPopUp.h"

#include "engine/assets/FieldReader.h"
#include "engine/scene/SceneObject.h"

void TextEntryPopUp::ReadFields(engine::FieldReader& f) {
  PopUpPresenter::ReadFields(f);
  f.Ref("inputField", inputField);
  f.Ref("redeemButton", redeemButton);
  f.Ref("messageText", messageText);
}

void TextEntryPopUp::Awake() {
  PopUpPresenter::Awake();
  if (redeemButton) redeemButton->SetInteractable(inputField && !inputField->GetText().empty());
  if (messageText) messageText->Object().SetActive(false);
}

// Holders of the shared flag keep it beyond this object's life, so a late answer can still read
// false from it.
void TextEntryPopUp::OnDestroy() { *alive_ = false; }

void TextEntryPopUp::OnTextChanged(const std::string& text) {
  if (redeemButton) redeemButton->SetInteractable(!text.empty());
}

void TextEntryPopUp::Confirm() {
  // The text is checked again here, whatever state the button is in.
  if (IsClosing() || !Injected() || !inputField || inputField->GetText().empty()) return;
  // Comes before Submit, so that an answer given within that call can enable the button again.
  if (redeemButton) redeemButton->SetInteractable(false);
  Submit(inputField->GetText());
}

void TextEntryPopUp::ShowMessage(const std::string& message, bool success, bool enable) {
  if (messageText) {
    messageText->SetText(message);
    messageText->color = success ? engine::Color{0.15f, 0.55f, 0.25f, 1.0f} : engine::Color{0.75f, 0.19f, 0.23f, 1.0f};
    messageText->Object().SetActive(true);
  }
  if (enable && redeemButton) redeemButton->SetInteractable(true);
}
