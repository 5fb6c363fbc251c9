/*
 * Keeps the two actions given to Setup and runs the one the player chooses, then closes the
 * dialog.
 */
#include "ui/popups/ConfirmationPopUIPresenter.h"

#include "engine/assets/FieldReader.h"

void ConfirmationPopUIPresenter::ReadFields(engine::FieldReader& fields) {
  PopUpPresenter::ReadFields(fields);
  fields.Ref("messageText", messageText);
}

void ConfirmationPopUIPresenter::Setup(const std::string& message, Operation confirm, Operation cancel) {
  if (messageText) messageText->SetTerm(message);
  confirmationAction = std::move(confirm);
  cancelAction = std::move(cancel);
}

void ConfirmationPopUIPresenter::Confirm() {
  // A press made while the dialog is closing must not run an action again.
  if (IsClosing()) return;
  // Calling an empty std::function would throw, hence the test.
  if (confirmationAction) confirmationAction();
  Close();
}

void ConfirmationPopUIPresenter::Cancel() {
  if (IsClosing()) return;
  if (cancelAction) cancelAction();
  Close();
}
