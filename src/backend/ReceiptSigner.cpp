/*
 * Makes and checks purchase receipts with an HMAC over the transaction and product ids, and finds
 * the key for it. Sign and IsValid build the same text through Message, so a change to its layout
 * invalidates receipts already signed.
 */
#include "backend/ReceiptSigner.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "backend/BackendCrypto.h"

ReceiptSigner::ReceiptSigner(std::string key) : key_(std::move(key)) {
  if (key_.size() < 16) throw std::invalid_argument("the receipt key must hold at least 16 bytes");
}

// For "a" and "b:c" the text is "1:a:3:b:c".
std::string ReceiptSigner::Message(const std::string& transactionId, const std::string& productId) const {
  // Lengths first, so that no two (transaction, product) pairs share a message.
  return std::to_string(transactionId.size()) + ":" + transactionId + ":" + std::to_string(productId.size()) + ":" +
         productId;
}

PlatformReceipt ReceiptSigner::Sign(const std::string& transactionId, const std::string& productId) const {
  return PlatformReceipt{transactionId, productId,
                         BackendCrypto::HmacSha256Hex(key_, Message(transactionId, productId))};
}

bool ReceiptSigner::IsValid(const PlatformReceipt& receipt) const {
  if (receipt.TransactionId.empty() || receipt.ProductId.empty()) return false;
  const std::string expected = BackendCrypto::HmacSha256Hex(key_, Message(receipt.TransactionId, receipt.ProductId));
  return BackendCrypto::ConstantTimeEquals(expected, receipt.Signature);
}

namespace ReceiptKey {

std::string Load(const std::filesystem::path& keyFile) {
  // An empty variable counts as unset. The length of a key from here is checked only by the
  // ReceiptSigner constructor.
  if (const char* fromEnvironment = std::getenv("OFFBOARD_RECEIPT_KEY"); fromEnvironment && *fromEnvironment) {
    return fromEnvironment;
  }
  if (std::ifstream in(keyFile); in) {
    std::stringstream text;
    text << in.rdbuf();
    std::string key = text.str();
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    if (key.size() >= 16) return key;
    // An unusable file is an error and is not replaced, since a new key would reject receipts
    // signed with the old one.
    throw std::runtime_error("the receipt key file " + keyFile.string() + " holds no usable key");
  }
  const std::string key = BackendCrypto::RandomHex(32);
  // Written beside the target and then renamed over it, so no reader finds a half-written key.
  const std::filesystem::path temporary = keyFile.string() + ".tmp";
  {
    // The mask applies when the file is created, so it is set before the open and restored right
    // after; it is shared by the whole process.
    const mode_t previous = ::umask(077);
    std::ofstream out(temporary, std::ios::trunc);
    ::umask(previous);
    out << key << "\n";
    if (!out.flush()) throw std::runtime_error("cannot write the receipt key file " + keyFile.string());
  }
  std::filesystem::rename(temporary, keyFile);
  return key;
}

}  // namespace ReceiptKey
