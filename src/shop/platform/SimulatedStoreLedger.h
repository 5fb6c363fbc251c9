// SimulatedStoreLedger: what the simulated platform store keeps on the
// device, as a platform keeps it on its own side: the number of its last
// transaction, so that transaction ids never repeat against the same backend
// (which credits each id once), and the purchases paid for that the game has
// not finished yet.
//
// File format: {"lastTransaction": 3,
//               "unfinished": [{"transactionId": "sim-3", "productId": "gems_small", "signature": "..."}]}
// Written atomically after every change. A damaged file is moved aside
// (".corrupt") with an error in the log and the ledger starts empty.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/BackendRequests.h"

namespace GenericSystems::Shop {

class SimulatedStoreLedger final {
 public:
  // An empty path keeps the ledger in memory only.
  explicit SimulatedStoreLedger(std::filesystem::path file);

  std::string NextTransactionId();
  void AddUnfinished(const PlatformReceipt& receipt);
  void RemoveUnfinished(const std::string& transactionId);
  const std::vector<PlatformReceipt>& Unfinished() const { return unfinished_; }

 private:
  void Read();
  void Save() const;

  std::filesystem::path file_;
  std::uint64_t lastTransaction_ = 0;
  std::vector<PlatformReceipt> unfinished_;
};

}  // namespace GenericSystems::Shop
