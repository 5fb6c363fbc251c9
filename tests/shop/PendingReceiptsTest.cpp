// What the device keeps of purchases not credited yet: the gem store's
// pending receipts in the preferences, and the simulated platform's ledger.
// A damaged record is set aside, never silently overwritten.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "shop/PendingReceipts.h"
#include "shop/platform/SimulatedStoreLedger.h"
#include "support/InMemoryPreferences.h"
#include "support/TestGame.h"

namespace {

// The fields are the transaction id, the product id and the signature; the two receipts differ in
// all three.
const PlatformReceipt First{"sim-1", "gems_small", "aa"};
const PlatformReceipt Second{"sim-2", "gems_huge", "bb"};

TEST(PendingReceiptsTest, ReceiptsAreKeptOncePerTransactionUntilRemoved) {
  InMemoryPreferences preferences;
  {
    // The block ends this object's life, so what the next one lists can only come from the
    // preferences.
    PendingReceipts receipts(preferences);
    EXPECT_TRUE(receipts.Add(First));
    EXPECT_TRUE(receipts.Add(Second));
    // Adding a known transaction again also returns true: the result says that the receipt is
    // kept, not that it is new, and the count stays at 2.
    EXPECT_TRUE(receipts.Add(First));
    EXPECT_EQ(receipts.All().size(), 2u);
  }
  PendingReceipts again(preferences);
  ASSERT_EQ(again.All().size(), 2u);
  EXPECT_EQ(again.All()[1].ProductId, "gems_huge");
  EXPECT_EQ(again.All()[1].Signature, "bb");
  again.Remove("sim-1");
  // Removing an unknown transaction changes nothing.
  again.Remove("sim-9");
  // A fresh object sees one receipt, so Remove has already written the change to the preferences.
  EXPECT_EQ(PendingReceipts(preferences).All().size(), 1u);
  again.Remove("sim-2");
  // Removing the last receipt deletes the key instead of storing an empty list, so the key's
  // presence alone tells whether a purchase is pending.
  EXPECT_FALSE(preferences.HasKey(PendingReceipts::PreferenceKey));
}

TEST(PendingReceiptsTest, ADamagedValueIsSetAsideAndTheListStartsEmpty) {
  // The values are JSON that breaks off, an entry with nothing but its product, and an array where
  // an object is expected. One incomplete entry condemns the whole value.
  for (const char* damaged : {"{\"receipts\": [", "{\"receipts\": [{\"productId\": \"gems_small\"}]}", "[]"}) {
    SCOPED_TRACE(damaged);
    InMemoryPreferences preferences;
    preferences.SetString(PendingReceipts::PreferenceKey, damaged);
    // The error is expected, so it is kept off the test output; the capturing sink still receives
    // it.
    engine::Log::SetStderrEnabled(false);
    engine::CapturingLogSink log;
    PendingReceipts receipts(preferences);
    engine::Log::SetStderrEnabled(true);
    EXPECT_TRUE(receipts.All().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The pending purchase receipts cannot be read"));
    // The damaged text survives unchanged under a second key, and the main key is cleared for new
    // receipts.
    EXPECT_EQ(preferences.GetString(std::string(PendingReceipts::PreferenceKey) + ".corrupt", ""), damaged);
    EXPECT_FALSE(preferences.HasKey(PendingReceipts::PreferenceKey));
  }
}

TEST(SimulatedStoreLedgerTest, ADamagedLedgerIsSetAsideAndTheLedgerStartsEmpty) {
  testsupport::TempDirectory directory;
  const auto file = directory.Path() / "purchase-store.json";
  // Valid JSON, but with text where the ledger needs the number of the last transaction.
  std::ofstream(file) << R"({"lastTransaction": "seven"})";
  engine::Log::SetStderrEnabled(false);
  engine::CapturingLogSink log;
  GenericSystems::Shop::SimulatedStoreLedger ledger(file);
  engine::Log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read"));
  EXPECT_TRUE(std::filesystem::exists(directory.Path() / "purchase-store.json.corrupt"));
  EXPECT_TRUE(ledger.Unfinished().empty());
  // Nothing of the damaged file is used, so the numbering starts again at 1.
  EXPECT_EQ(ledger.NextTransactionId(), "sim-1");
  ledger.AddUnfinished(First);
  // A second ledger on the same file finds the receipt, so AddUnfinished saves it without waiting
  // for the first ledger to be destroyed.
  EXPECT_EQ(GenericSystems::Shop::SimulatedStoreLedger(file).Unfinished().size(), 1u);
}

}  // namespace
