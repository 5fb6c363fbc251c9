// PurchaseConfirmationUIPresenter: the result of a store purchase, shown by
// the pop-up manager. Setup takes the header and the message as they are
// shown (the manager translates them) and the callback that runs after the
// close fade, before the copy is released (the manager's success effect);
// the outcome picks the picture (`successLook` or `failureLook`) and the
// header ribbon's colour. The panel stands still on entry.
//
// Template fields: `headerText`, `messageText` (Texts), `successLook`,
// `failureLook` (objects), `ribbon` (the header's Image), `successRibbon`,
// `failureRibbon` (its sprites).
#pragma once

#include <functional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "ui/popups/PopUpPresenter.h"

enum class PurchaseOutcome { Succeeded, Failed };

class PurchaseConfirmationUIPresenter final : public PopUpPresenter {
 public:
  using Callback = std::function<void()>;

  PurchaseConfirmationUIPresenter() : PopUpPresenter(PopUpEntry::None) {}

  // `callback` may be empty.
  void Setup(PurchaseOutcome outcome, const std::string& header, const std::string& message, Callback callback);

  engine::Text* HeaderText() const { return headerText; }
  engine::Text* MessageText() const { return messageText; }
  engine::SceneObject* SuccessLook() const { return successLook; }
  engine::SceneObject* FailureLook() const { return failureLook; }

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void AfterClose() override;

 private:
  engine::Text* headerText = nullptr;
  engine::Text* messageText = nullptr;
  engine::SceneObject* successLook = nullptr;
  engine::SceneObject* failureLook = nullptr;
  engine::Image* ribbon = nullptr;
  engine::SpriteRef successRibbon;
  engine::SpriteRef failureRibbon;
  Callback callback;
};
