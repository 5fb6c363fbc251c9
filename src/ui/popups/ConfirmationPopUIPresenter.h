// ConfirmationPopUIPresenter: the yes/no dialog, in three variants (the
// confirmation, the abort confirmation and the tutorial prompt), each its own
// template. Setup shows the translation of the message term and keeps both
// actions; Confirm runs the confirmation, Cancel the cancel action if there
// is one, and each then closes the dialog. The panel stands still on entry.
//
// Template fields: `messageText` (the Text showing the message).
#pragma once

#include <functional>
#include <string>

#include "engine/render/Text.h"
#include "ui/popups/PopUpPresenter.h"

class ConfirmationPopUIPresenter final : public PopUpPresenter {
 public:
  using Operation = std::function<void()>;

  ConfirmationPopUIPresenter() : PopUpPresenter(PopUpEntry::None) {}

  // `message` is a localisation term key; `cancelAction` may be empty.
  void Setup(const std::string& message, Operation confirmationAction, Operation cancelAction);
  void Confirm();
  void Cancel();

  engine::Text* MessageText() const { return messageText; }

  void ReadFields(engine::FieldReader& fields) override;

 private:
  engine::Text* messageText = nullptr;
  Operation confirmationAction;
  Operation cancelAction;
};
