// RedeemVoucherPopUIPresenter: the voucher pop-up. Redeem hands the code to
// IInventoryService::RedeemVoucher; its answer (success or why not) shows in
// the message line and the button is usable again. The pop-up stays open;
// closing is its own control. A voucher purchase that fails on the backend
// answers neither way (the no-connection pop-up shows): the button then
// stays disabled until the text changes.
#pragma once

#include "ui/popups/TextEntryPopUp.h"

class IInventoryService;

class RedeemVoucherPopUIPresenter final : public TextEntryPopUp {
 public:
  void Inject(engine::Container& container) override;

 protected:
  void Submit(const std::string& text) override;

 private:
  IInventoryService* inventory_ = nullptr;
};
