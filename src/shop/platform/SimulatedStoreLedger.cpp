/*
 * Holds the transaction counter and the unfinished receipts in memory and mirrors them to a JSON
 * file. The constructor reads the file once; after that, each change writes the whole document
 * again. With an empty path nothing is read or written, and the contents last only as long as the
 * object.
 */
#include "shop/platform/SimulatedStoreLedger.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/device/AtomicFile.h"
#include "engine/log/Log.h"

namespace GenericSystems::Shop {

SimulatedStoreLedger::SimulatedStoreLedger(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) Read();
}

void SimulatedStoreLedger::Read() {
  engine::RemoveStaleTemporaries(file_);
  // No file means a first start: the counter stays at 0 and the first id is "sim-1".
  if (!std::filesystem::exists(file_)) return;
  std::string error;
  try {
    auto text = engine::ReadWholeFile(file_, &error);
    if (!text) throw std::runtime_error(error);
    const nlohmann::json document = nlohmann::json::parse(*text);
    const auto last = document.at("lastTransaction").get<std::uint64_t>();
    // Filled as a local and moved into the members after the last entry parses, so a bad entry
    // cannot leave the ledger half loaded.
    std::vector<PlatformReceipt> unfinished;
    for (const auto& entry : document.at("unfinished")) {
      unfinished.push_back(PlatformReceipt{entry.at("transactionId").get<std::string>(),
                                           entry.at("productId").get<std::string>(),
                                           entry.at("signature").get<std::string>()});
    }
    lastTransaction_ = last;
    unfinished_ = std::move(unfinished);
  } catch (const std::exception& failure) {
    // Moved aside before anything calls Save, which would otherwise replace the damaged file.
    const auto aside = engine::KeepAside(file_);
    engine::Log::Error("The simulated store's ledger " + file_.string() + " cannot be read (" + failure.what() +
                       "); kept as " + aside.string() + ", starting empty");
  }
}

void SimulatedStoreLedger::Save() const {
  if (file_.empty()) return;
  nlohmann::json unfinished = nlohmann::json::array();
  for (const auto& receipt : unfinished_) {
    unfinished.push_back(
        {{"transactionId", receipt.TransactionId}, {"productId", receipt.ProductId}, {"signature", receipt.Signature}});
  }
  const nlohmann::json document = {{"lastTransaction", lastTransaction_}, {"unfinished", unfinished}};
  std::string error;
  // A failed write leaves the state in memory intact, and the next change tries again with the
  // full document.
  if (!engine::WriteFileAtomically(file_, document.dump(1), &error)) {
    engine::Log::Error("The simulated store cannot write its ledger " + file_.string() + ": " + error);
  }
}

std::string SimulatedStoreLedger::NextTransactionId() {
  ++lastTransaction_;
  // Saved before the id is given out, so that a restart continues after it: from 3, the file holds
  // 4 and the caller gets "sim-4".
  Save();
  return "sim-" + std::to_string(lastTransaction_);
}

void SimulatedStoreLedger::AddUnfinished(const PlatformReceipt& receipt) {
  unfinished_.push_back(receipt);
  Save();
}

void SimulatedStoreLedger::RemoveUnfinished(const std::string& transactionId) {
  const auto removed = std::erase_if(
      unfinished_, [&](const PlatformReceipt& receipt) { return receipt.TransactionId == transactionId; });
  // Nothing is written when no receipt matched, as when a purchase is confirmed inside
  // ProcessPurchase and then also answered Complete.
  if (removed > 0) Save();
}

}  // namespace GenericSystems::Shop
