// ReceiptSigner: signs and checks the receipts of completed platform-store
// purchases. The simulated platform store signs with the same key the
// backend checks with; the key is a setting (see ReceiptKey), never part of
// the code.
#pragma once

#include <filesystem>
#include <string>

#include "backend/BackendRequests.h"

class ReceiptSigner final {
 public:
  // Throws std::invalid_argument for a key shorter than 16 bytes.
  explicit ReceiptSigner(std::string key);

  PlatformReceipt Sign(const std::string& transactionId, const std::string& productId) const;
  bool IsValid(const PlatformReceipt& receipt) const;

 private:
  std::string Message(const std::string& transactionId, const std::string& productId) const;
  std::string key_;
};

namespace ReceiptKey {
// The key from $OFFBOARD_RECEIPT_KEY when set; otherwise from the file,
// which is created with a fresh random key (owner-only permissions) when it
// does not exist. Throws std::runtime_error when neither works.
std::string Load(const std::filesystem::path& keyFile);
}  // namespace ReceiptKey
