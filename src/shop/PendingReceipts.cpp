/*
 * Mirrors the list of uncredited receipts between memory and one JSON preference. The constructor
 * reads it once; afterwards memory is the authority, and Store rewrites the whole value after a
 * change. Transactions are identified by their id alone, both when adding and when removing.
 */
#include "shop/PendingReceipts.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

PendingReceipts::PendingReceipts(engine::IPreferences& preferences) : preferences_(preferences) {
  if (!preferences_.HasKey(PreferenceKey)) return;
  const std::string text = preferences_.GetString(PreferenceKey, "");
  try {
    const nlohmann::json document = nlohmann::json::parse(text);
    for (const auto& entry : document.at("receipts")) {
      receipts_.push_back(PlatformReceipt{entry.at("transactionId").get<std::string>(),
                                          entry.at("productId").get<std::string>(),
                                          entry.at("signature").get<std::string>()});
    }
  } catch (const std::exception& error) {
    // Reading may fail midway: if the second entry lacks its signature, the first is already in
    // the list. Clearing makes the result all or nothing, and the raw text is copied aside before
    // its key is deleted, so no receipt data is lost.
    receipts_.clear();
    preferences_.SetString(std::string(PreferenceKey) + ".corrupt", text);
    preferences_.DeleteKey(PreferenceKey);
    preferences_.Save();
    engine::Log::Error(std::string("The pending purchase receipts cannot be read (") + error.what() + "); kept as " +
                       PreferenceKey + ".corrupt");
  }
}

bool PendingReceipts::Add(const PlatformReceipt& receipt) {
  const bool known = std::any_of(receipts_.begin(), receipts_.end(), [&](const PlatformReceipt& kept) {
    return kept.TransactionId == receipt.TransactionId;
  });
  if (!known) receipts_.push_back(receipt);
  // Saves even when the receipt was already known, so that adding it again can still succeed after
  // an earlier save failed.
  return Store();
}

void PendingReceipts::Remove(const std::string& transactionId) {
  const auto removed =
      std::erase_if(receipts_, [&](const PlatformReceipt& receipt) { return receipt.TransactionId == transactionId; });
  // An unknown transaction changes nothing, so the preferences are not written.
  if (removed > 0) Store();
}

bool PendingReceipts::Store() {
  // With the last receipt gone the key is deleted, and the next constructor returns early at its
  // HasKey check.
  if (receipts_.empty()) {
    preferences_.DeleteKey(PreferenceKey);
  } else {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& receipt : receipts_) {
      list.push_back({{"transactionId", receipt.TransactionId},
                      {"productId", receipt.ProductId},
                      {"signature", receipt.Signature}});
    }
    preferences_.SetString(PreferenceKey, nlohmann::json{{"receipts", list}}.dump());
  }
  return preferences_.Save();
}
