// The platform store's product table: the content's table describes every
// gem pack the backend sells, and a damaged table is refused as a whole with
// a message naming what is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "backend/BackendContent.h"
#include "engine/log/Log.h"
#include "shop/platform/ProductTable.h"
#include "support/TestGame.h"

namespace {

using GenericSystems::Shop::ProductTable;

// Ties two content files together: a gem pack added to the backend's store also needs an available
// entry with a price in products.json, or this test fails.
TEST(ProductTableTest, TheContentTablePricesEveryGemPackOfTheGemStore) {
  const ProductTable table =
      ProductTable::Load(std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content" / "Shop" / "products.json");
  // Load reports a fault through Error instead of throwing, so an empty text is the sign that the
  // table was accepted.
  ASSERT_EQ(table.Error(), "");
  EXPECT_EQ(table.CurrencyCode(), "USD");
  const auto content =
      BackendContent::LoadFromDirectory(std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content" / "Backend");
  const auto* gemStore = content.FindStore("0");
  ASSERT_NE(gemStore, nullptr);
  // With an empty store the loop below would pass without checking anything.
  ASSERT_FALSE(gemStore->empty());
  for (const StoreItem& item : *gemStore) {
    SCOPED_TRACE(item.ItemId);
    const auto* entry = table.Find(item.ItemId);
    // Must be an ASSERT, because the next lines dereference the entry.
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->available);
    EXPECT_FALSE(entry->localizedPrice.empty());
  }
}

// Product "a" leaves the field out and counts as available, while "b" turns it off. An unavailable
// product stays in the table and can still be found.
TEST(ProductTableTest, AvailabilityDefaultsToTrue) {
  const ProductTable table = ProductTable::Parse(
      R"({"currencyCode": "EUR", "products": [{"id": "a", "localizedPrice": "1,99 €"},
                                              {"id": "b", "localizedPrice": "2,99 €", "available": false}]})",
      "table");
  ASSERT_EQ(table.Error(), "");
  ASSERT_EQ(table.Entries().size(), 2u);
  EXPECT_EQ(table.Find("a")->localizedPrice, "1,99 €");
  EXPECT_TRUE(table.Find("a")->available);
  EXPECT_FALSE(table.Find("b")->available);
  // An unknown id gives a null pointer, so callers have to check before they read a price.
  EXPECT_EQ(table.Find("c"), nullptr);
}

// Each case has one fault, and the message must name both the file and the place in it.
TEST(ProductTableTest, ADamagedTableIsRefusedWholeNamingWhatIsWrong) {
  struct Case {
    const char* name;
    std::string text;
    std::string named;
  };
  // A valid entry that several cases put next to the fault, to show that it is not kept either.
  const std::string good = R"({"id": "gems_small", "localizedPrice": "$1.99"})";
  // The positions in the messages count from zero: where the good entry comes first, the faulty
  // second one is products[1]. A repeated id is reported at its second appearance.
  const std::vector<Case> cases = {
      {"not JSON", R"({"currencyCode": "USD", "products": [)", "not valid JSON"},
      {"not an object", R"([1, 2])", "must be a JSON object"},
      {"no currency", R"({"products": [)" + good + "]}", "table.currencyCode is missing"},
      {"no products", R"({"currencyCode": "USD"})", "products must be an array"},
      {"an id missing", R"({"currencyCode": "USD", "products": [)" + good + R"(, {"localizedPrice": "$2"}]})",
       "products[1].id is missing"},
      {"a price that is a number",
       R"({"currencyCode": "USD", "products": [{"id": "gems_small", "localizedPrice": 1.99}]})",
       "products[0].localizedPrice must be a string"},
      {"availability that is text",
       R"({"currencyCode": "USD", "products": [{"id": "x", "localizedPrice": "$1", "available": "yes"}]})",
       "products[0].available must be true or false"},
      {"an id twice", R"({"currencyCode": "USD", "products": [)" + good + ", " + good + "]}",
       "products[1].id \"gems_small\" is listed twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDirectory directory;
    const auto file = directory.Path() / "products.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(file) << c.text;
    // Silences the expected error on the console only; the sink made next still captures it.
    engine::Log::SetStderrEnabled(false);
    engine::CapturingLogSink log;
    const ProductTable table = ProductTable::Load(file);
    engine::Log::SetStderrEnabled(true);
    EXPECT_TRUE(table.Entries().empty());
    // Several of the texts contain a valid gems_small entry, yet it must not be found: one fault
    // empties the whole table.
    EXPECT_EQ(table.Find("gems_small"), nullptr);
    EXPECT_NE(table.Error().find(file.string()), std::string::npos) << table.Error();
    EXPECT_NE(table.Error().find(c.named), std::string::npos) << table.Error();
    // The log carries the same reason as Error, so the fault shows even when no caller asks for
    // it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.named));
  }
}

// A missing file is treated like a damaged one: Load returns a table that can still be queried,
// with the reason in Error.
TEST(ProductTableTest, AMissingTableIsAnEmptyTableWithAnError) {
  testsupport::TempDirectory directory;
  engine::Log::SetStderrEnabled(false);
  engine::CapturingLogSink log;
  const ProductTable table = ProductTable::Load(directory.Path() / "absent.json");
  engine::Log::SetStderrEnabled(true);
  EXPECT_TRUE(table.Entries().empty());
  EXPECT_NE(table.Error().find("absent.json: cannot be read"), std::string::npos) << table.Error();
  // One missing file gives one logged error, not one for each step of loading.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
