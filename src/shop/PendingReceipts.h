// PendingReceipts: receipts of completed platform purchases that the backend
// has not credited yet, kept in the device preferences so that a game closed
// between the payment and the credit loses none: the gem store credits them
// at its next start. The backend credits each transaction once, so a receipt
// credited just before a crash is refused as already credited and dropped.
//
// Preference "PendingPurchaseReceipts": {"receipts": [{"transactionId": ...,
// "productId": ..., "signature": ...}]}, absent when none is pending. A value that
// cannot be read is kept under "PendingPurchaseReceipts.corrupt" with an
// error in the log, and the list starts empty.
#pragma once

#include <string>
#include <vector>

#include "backend/BackendRequests.h"
#include "engine/device/IPreferences.h"

class PendingReceipts final {
 public:
  static constexpr const char* PreferenceKey = "PendingPurchaseReceipts";

  explicit PendingReceipts(engine::IPreferences& preferences);

  // Keeps the receipt (once per transaction) and saves the preferences;
  // false when they could not be saved (the receipt is kept in memory all the same).
  bool Add(const PlatformReceipt& receipt);
  void Remove(const std::string& transactionId);
  const std::vector<PlatformReceipt>& All() const { return receipts_; }

 private:
  bool Store();

  engine::IPreferences& preferences_;
  std::vector<PlatformReceipt> receipts_;
};
