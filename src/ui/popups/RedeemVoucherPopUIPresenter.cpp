/*
 * Sends the entered voucher code to the inventory service and shows the message that comes back.
 */
#include "ui/popups/RedeemVoucherPopUIPresenter.h"

#include "engine/di/Container.h"
#include "services/IInventoryService.h"

void RedeemVoucherPopUIPresenter::Inject(engine::Container& container) {
  TextEntryPopUp::Inject(container);
  inventory_ = &container.Resolve<IInventoryService>();
}

void RedeemVoucherPopUIPresenter::Submit(const std::string& text) {
  // Builds the success and failure callbacks; the shared flag is tested before `this` is used, as
  // an answer may outlast the pop-up.
  auto answer = [this, alive = Alive()](bool success) {
    return [this, alive, success](const std::string& message) {
      if (*alive) ShowMessage(message, success, true);
    };
  };
  inventory_->RedeemVoucher(text, answer(true), answer(false));
}
