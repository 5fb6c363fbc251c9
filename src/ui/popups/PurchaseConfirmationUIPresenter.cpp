/*
 * Shows how a purchase ended and reports back once the pop-up has gone. Setup fills in the texts,
 * picture and ribbon and keeps the callback, which the common Close reaches through AfterClose.
 */
#include "ui/popups/PurchaseConfirmationUIPresenter.h"

#include "engine/assets/FieldReader.h"
#include "engine/scene/SceneObject.h"

void PurchaseConfirmationUIPresenter::ReadFields(engine::FieldReader& fields) {
  PopUpPresenter::ReadFields(fields);
  fields.Ref("headerText", headerText);
  fields.Ref("messageText", messageText);
  fields.Ref("successLook", successLook);
  fields.Ref("failureLook", failureLook);
  fields.Ref("ribbon", ribbon);
  fields.Asset("successRibbon", successRibbon);
  fields.Asset("failureRibbon", failureRibbon);
}

void PurchaseConfirmationUIPresenter::Setup(PurchaseOutcome outcome, const std::string& header,
                                            const std::string& message, Callback onClosed) {
  if (headerText) headerText->SetText(header);
  if (messageText) messageText->SetText(message);
  if (successLook) successLook->SetActive(outcome == PurchaseOutcome::Succeeded);
  if (failureLook) failureLook->SetActive(outcome == PurchaseOutcome::Failed);
  const engine::SpriteRef& look = outcome == PurchaseOutcome::Succeeded ? successRibbon : failureRibbon;
  // A ribbon sprite the template leaves unset does not clear the image; the present one stays.
  if (ribbon && look) ribbon->sprite = look;
  callback = std::move(onClosed);
}

void PurchaseConfirmationUIPresenter::AfterClose() {
  // Runs while the copy still exists, and not at all if the copy was destroyed before the fade
  // ended.
  if (callback) callback();
}
