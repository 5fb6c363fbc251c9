/*
 * Checks the backend's rules through the IBackendCalls interface: sessions, purchases, currencies,
 * terminal drops, adverts, coupons, receipts, profiles, leaderboards and friends. Each
 * parameterised test logs a player in, makes calls with the session ticket, and then reads
 * balances or items back to see what changed and what did not. The fixture runs the same body
 * against the rules called directly and against the HTTP server on two databases. The expected
 * numbers come from the fixture's small content, such as 1000 AC, 20 GM, 5 EN and 5 EA at the
 * start. Tests change the shared clock and content between calls, and some use `direct` for
 * operator calls that players do not have. Many tests walk a table of cases on one player, so the
 * order of the cases matters.
 */
#include <gtest/gtest.h>

#include "BackendFixture.h"

using backendtest::BackendTableFixture;

namespace {

// Outcomes carry the error code as a number, so the named code is converted before the two are
// compared.
int CodeOf(BackendErrorCode code) { return static_cast<int>(code); }

}  // namespace

// Adds nothing to the fixture; the separate type gives these tests a suite name of their own,
// which is instantiated at the end.
class BackendSessionTest : public BackendTableFixture {};

TEST_P(BackendSessionTest, FirstLoginCreatesThePlayerWithStartingBalancesAndLaterLoginsFindIt) {
  auto first = rules->LoginWithCustomId({"device-1", true});
  ASSERT_TRUE(first.Ok());
  EXPECT_TRUE(first.Value->NewlyCreated);
  // The ticket's length is fixed at 64 characters; a test below builds a ticket of that length
  // that was never issued.
  EXPECT_EQ(first.Value->SessionTicket.size(), 64u);
  EXPECT_EQ(Balances(first.Value->SessionTicket),
            (std::map<std::string, int>{{"AC", 1000}, {"EA", 5}, {"EN", 5}, {"GM", 20}}));

  // The create flag is still true here, yet the existing player is found. Each login issues a new
  // ticket for the same player id.
  auto second = rules->LoginWithCustomId({"device-1", true});
  ASSERT_TRUE(second.Ok());
  EXPECT_FALSE(second.Value->NewlyCreated);
  EXPECT_EQ(second.Value->PlayerId, first.Value->PlayerId);
  EXPECT_NE(second.Value->SessionTicket, first.Value->SessionTicket);

  // With the create flag false, an unknown device is refused instead of getting an account.
  auto unknown = rules->LoginWithCustomId({"device-2", false});
  ASSERT_FALSE(unknown.Ok());
  EXPECT_EQ(unknown.Error.ErrorCode, CodeOf(BackendErrorCode::AccountNotFound));
}

TEST_P(BackendSessionTest, CallsWithoutAValidTicketAreRefused) {
  const std::string ticket = Login("device-1");
  struct Case {
    const char* name;
    std::string ticket;
    // Counted from TestStart and not from the case before, since the loop sets the clock
    // absolutely.
    engine::UtcTicks advance;
    BackendErrorCode expected;
  };
  // The 'a' ticket has the right length, so it is refused for being unknown and not for its shape.
  // The expired one is the real ticket read 25 hours after it was issued, and it gets a code of
  // its own.
  const Case cases[] = {
      {"missing", "", 0, BackendErrorCode::NotAuthenticated},
      {"never issued", std::string(64, 'a'), 0, BackendErrorCode::NotAuthenticated},
      {"expired", ticket, 25 * engine::TicksPerHour, BackendErrorCode::SessionExpired},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock.Set(backendtest::TestStart + c.advance);
    // A read and a write are both tried, so the ticket check is shown for both kinds of call.
    auto inventory = rules->GetUserInventory(c.ticket, {});
    ASSERT_FALSE(inventory.Ok());
    EXPECT_EQ(inventory.Error.ErrorCode, CodeOf(c.expected));
    auto grant = rules->AddUserVirtualCurrency(c.ticket, {"AC", 10});
    ASSERT_FALSE(grant.Ok());
    EXPECT_EQ(grant.Error.ErrorCode, CodeOf(c.expected));
  }
  // Sets the clock back to 23 hours after the login. The same ticket works again, so a session
  // lasts between 23 and 25 hours, and refusing it as expired did not destroy it.
  clock.Set(backendtest::TestStart + 23 * engine::TicksPerHour);
  EXPECT_TRUE(rules->GetUserInventory(ticket, {}).Ok());
}

// Alice buys glue and stores data, then Bob tries to use her item by its instance id.
TEST_P(BackendSessionTest, APlayerCannotTouchAnotherPlayersItemsOrData) {
  const std::string alice = Login("alice-device");
  const std::string bob = Login("bob-device");
  auto bought = rules->PurchaseItem(alice, {"live", "4", 100, "AC", std::nullopt});
  ASSERT_TRUE(bought.Ok());
  const std::string aliceGlue = bought.Value->Items.at(0).ItemInstanceId;
  ASSERT_TRUE(rules->UpdateUserData(alice, {{{"tutorial_progress", "4"}}}).Ok());

  auto consume = rules->ConsumeItem(bob, {aliceGlue, 1});
  ASSERT_FALSE(consume.Ok());
  // Bob gets the same answer as for an item that does not exist, so the reply does not tell him
  // that the id is somebody else's.
  EXPECT_EQ(consume.Error.ErrorCode, CodeOf(BackendErrorCode::ItemNotFound));
  EXPECT_FALSE(rules->UnlockContainerInstance(bob, {aliceGlue}).Ok());
  EXPECT_TRUE(rules->GetUserData(bob, {}).Value->Data.empty());
  EXPECT_TRUE(Items(bob).empty());
  // Alice still holds her single unit, so neither of Bob's refused calls took a use from it.
  ASSERT_EQ(Items(alice).size(), 1u);
  EXPECT_EQ(Items(alice)[0].RemainingUses, 1);
}

class BackendPurchaseTest : public BackendTableFixture {
 protected:
  // Three stars: account level 1, whose free reward the tests claim.
  BackendPurchaseTest() { EXPECT_TRUE(direct->OperatorSetStars("device-1", 3).Ok()); }
  // Member initialisers run after the base fixture and before the constructor's body, so `rules`
  // is ready and device-1 already exists when the body sets its stars. This holds for a PostgreSQL
  // run that will be skipped too, because the base falls back to SQLite storage and the skip comes
  // later, in SetUp.
  std::string ticket = Login("device-1");
};

TEST_P(BackendPurchaseTest, PurchasesAreCheckedAgainstTheCatalogueAndStorePrices) {
  struct Case {
    const char* name;
    // In order: catalogue version, item id, the price the client expects, the currency, and an
    // optional store id.
    PurchaseItemRequest request;
    BackendErrorCode expected;  // None: succeeds
  };
  // One player runs through the table, so accepted cases spend money that later cases no longer
  // have. By the time the store is asked for upgrade_HOTEL_1 at 1500 AC, 820 AC are left, yet the
  // answer is ItemNotFound: the store's list is checked before the funds.
  const Case cases[] = {
      {"catalogue price", {"live", "4", 100, "AC", std::nullopt}, BackendErrorCode::None},
      {"price below the catalogue's", {"live", "4", 1, "AC", std::nullopt}, BackendErrorCode::PriceMismatch},
      {"price above the catalogue's", {"live", "4", 101, "AC", std::nullopt}, BackendErrorCode::PriceMismatch},
      {"negative price", {"live", "4", -100, "AC", std::nullopt}, BackendErrorCode::InvalidRequest},
      {"unknown item", {"live", "99", 0, "ST", std::nullopt}, BackendErrorCode::ItemNotFound},
      {"unknown catalogue version", {"beta", "4", 100, "AC", std::nullopt}, BackendErrorCode::CatalogVersionNotFound},
      {"store price", {"live", "4", 80, "AC", "2"}, BackendErrorCode::None},
      {"catalogue price in a store that sells lower", {"live", "4", 100, "AC", "2"}, BackendErrorCode::PriceMismatch},
      {"currency the store does not take", {"live", "4", 5, "GM", "2"}, BackendErrorCode::PriceMismatch},
      {"item the store does not sell", {"live", "upgrade_HOTEL_1", 1500, "AC", "2"}, BackendErrorCode::ItemNotFound},
      {"unknown store", {"live", "4", 100, "AC", "7"}, BackendErrorCode::StoreNotFound},
      {"free grant of a free item", {"live", "account_level1", 0, "ST", std::nullopt}, BackendErrorCode::None},
      {"free grant of a paid item",
       {"live", "upgrade_HOTEL_1", 0, "ST", std::nullopt},
       BackendErrorCode::PriceMismatch},
      {"real-money grant of a paid pack",
       {"live", "gems_small", 0, "RR", std::nullopt},
       BackendErrorCode::PriceMismatch},
      {"real money as a balance",
       {"live", "gems_small", 199, "RR", std::nullopt},
       BackendErrorCode::CurrencyNotAllowed},
      {"real-money grant listed at 0", {"live", "voucher_item", 0, "RR", std::nullopt}, BackendErrorCode::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The price in the request is a claim to be checked. Glue is 100 AC in the catalogue and 80 AC
    // in store 2, and each price is accepted in its own place and refused in the other.
    auto outcome = rules->PurchaseItem(ticket, c.request);
    if (c.expected == BackendErrorCode::None) {
      EXPECT_TRUE(outcome.Ok()) << outcome.Error.ErrorReport;
    } else {
      // ASSERT ends the test at once, since a purchase that wrongly went through would also upset
      // the totals checked after the loop.
      ASSERT_FALSE(outcome.Ok());
      EXPECT_EQ(outcome.Error.ErrorCode, CodeOf(c.expected)) << outcome.Error.ErrorReport;
      EXPECT_FALSE(outcome.Error.ErrorMessage.empty());
    }
  }
  // Two glue purchases (100 and 80 AC) and the voucher's 10 GM: nothing else moved.
  EXPECT_EQ(Balances(ticket), (std::map<std::string, int>{{"AC", 820}, {"EA", 5}, {"EN", 5}, {"GM", 30}}));
}

// The voucher item is listed at 0 RR and gives a bundle with 10 GM. Without a limit per player, a
// free listing like this could be claimed again and again.
TEST_P(BackendPurchaseTest, AVoucherGiftIsGivenOncePerPlayerHoweverOftenItIsAskedFor) {
  const int gems = Balances(ticket)["GM"];
  ASSERT_TRUE(rules->PurchaseItem(ticket, {"live", "voucher_item", 0, "RR", std::nullopt}).Ok());
  for (int i = 0; i < 3; ++i) {
    auto again = rules->PurchaseItem(ticket, {"live", "voucher_item", 0, "RR", std::nullopt});
    ASSERT_FALSE(again.Ok());
    // A repeat is reported with the code used for coupons, not as a purchase error.
    EXPECT_EQ(again.Error.ErrorCode, CodeOf(BackendErrorCode::CouponAlreadyRedeemed));
  }
  // Three further requests add nothing: 20 GM become 30 and stay there.
  EXPECT_EQ(Balances(ticket)["GM"], gems + 10);
  // Another player still gets theirs.
  const std::string other = Login("device-2");
  EXPECT_TRUE(rules->PurchaseItem(other, {"live", "voucher_item", 0, "RR", std::nullopt}).Ok());
}

TEST_P(BackendPurchaseTest, InsufficientFundsRefusesAndChangesNothing) {
  auto before = Balances(ticket);
  // The price matches the catalogue, so the refusal is about money alone: the player has 1000 AC
  // and the item costs 1500.
  auto outcome = rules->PurchaseItem(ticket, {"live", "upgrade_HOTEL_1", 1500, "AC", std::nullopt});
  ASSERT_FALSE(outcome.Ok());
  EXPECT_EQ(outcome.Error.ErrorCode, CodeOf(BackendErrorCode::InsufficientFunds));
  // Both sides are checked: nothing was charged and no item was handed over.
  EXPECT_EQ(Balances(ticket), before);
  EXPECT_TRUE(Items(ticket).empty());
}

TEST_P(BackendPurchaseTest, StackableItemsKeepOneInstanceCountingTheUnits) {
  // Three purchases at 100 AC fit into the starting 1000. Glue is stackable with a use count of 1,
  // so each purchase adds one use to the same instance.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(rules->PurchaseItem(ticket, {"live", "4", 100, "AC", std::nullopt}).Ok());
  auto items = Items(ticket);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].ItemId, "4");
  EXPECT_EQ(items[0].RemainingUses, 3);

  auto consumed = rules->ConsumeItem(ticket, {items[0].ItemInstanceId, 1});
  ASSERT_TRUE(consumed.Ok());
  EXPECT_EQ(consumed.Value->RemainingUses, 2);
  // Asking for 3 of the 2 remaining uses is refused as a whole; the remaining uses are not taken
  // as a partial result.
  auto tooMany = rules->ConsumeItem(ticket, {items[0].ItemInstanceId, 3});
  ASSERT_FALSE(tooMany.Ok());
  EXPECT_EQ(tooMany.Error.ErrorCode, CodeOf(BackendErrorCode::NoRemainingUses));
  // Taking exactly 2 succeeds, which also shows that the refused call took none. An instance that
  // reaches zero uses leaves the inventory.
  ASSERT_TRUE(rules->ConsumeItem(ticket, {items[0].ItemInstanceId, 2}).Ok());
  EXPECT_TRUE(Items(ticket).empty());
}

TEST_P(BackendPurchaseTest, BundlesGrantTheirContentsWithThePurchase) {
  // Item 400 is marked as granting only its bundle, so the player pays 8 GM and gets 1 EN but no
  // item instance: 20 - 8 = 12 GM and 5 + 1 = 6 EN.
  auto payToPlay = rules->PurchaseItem(ticket, {"live", "400", 8, "GM", "2"});
  ASSERT_TRUE(payToPlay.Ok()) << payToPlay.Error.ErrorReport;
  // The purchase's reply lists no items either, so a caller must not expect a first element there.
  EXPECT_TRUE(payToPlay.Value->Items.empty());
  EXPECT_TRUE(Items(ticket).empty());
  EXPECT_EQ(Balances(ticket).at("GM"), 12);
  EXPECT_EQ(Balances(ticket).at("EN"), 6);
}

TEST_P(BackendPurchaseTest, OpeningAContainerGrantsItsContentsOnce) {
  // The free chest needs the three stars that the fixture's constructor set.
  auto granted = rules->PurchaseItem(ticket, {"live", "account_level1", 0, "ST", std::nullopt});
  ASSERT_TRUE(granted.Ok());
  const std::string chest = granted.Value->Items.at(0).ItemInstanceId;

  auto opened = rules->UnlockContainerInstance(ticket, {chest});
  ASSERT_TRUE(opened.Ok()) << opened.Error.ErrorReport;
  // The chest holds 250 AC and 3 GM, so 1000 becomes 1250 and 20 becomes 23.
  EXPECT_EQ(Balances(ticket).at("AC"), 1250);
  EXPECT_EQ(Balances(ticket).at("GM"), 23);
  auto items = Items(ticket);
  ASSERT_EQ(items.size(), 1u);  // the chest is used up; the two glue units share one stack
  EXPECT_EQ(items[0].ItemId, "4");
  EXPECT_EQ(items[0].RemainingUses, 2);

  // The opened chest no longer exists, so a second try finds no such item and pays nothing.
  auto again = rules->UnlockContainerInstance(ticket, {chest});
  ASSERT_FALSE(again.Ok());
  EXPECT_EQ(again.Error.ErrorCode, CodeOf(BackendErrorCode::ItemNotFound));
  EXPECT_EQ(Balances(ticket).at("AC"), 1250);

  // The glue stack is an existing item of the player, so it gets a different code from the missing
  // chest, and its two uses stay.
  auto notAContainer = rules->UnlockContainerInstance(ticket, {items[0].ItemInstanceId});
  ASSERT_FALSE(notAContainer.Ok());
  EXPECT_EQ(notAContainer.Error.ErrorCode, CodeOf(BackendErrorCode::NotAContainer));
  EXPECT_EQ(Items(ticket)[0].RemainingUses, 2);
}

TEST_P(BackendPurchaseTest, VirtualCurrencyChangesFollowTheEconomyRules) {
  struct Case {
    const char* name;
    bool add;
    ModifyUserVirtualCurrencyRequest request;
    BackendErrorCode expected;
    // The balance expected after a successful call; refused cases leave it at 0 and it is not
    // read.
    int balance;
  };
  // The cases build on one another: energy goes from 5 to 7, then 7 are taken to reach 0, and then
  // a single unit more is refused. The limit for adding EN in one call is 20, so 21 is out of
  // range whatever the balance is. Negative amounts are refused in both directions, as otherwise a
  // negative subtraction would add money.
  const Case cases[] = {
      {"add air coins", true, {"AC", 250}, BackendErrorCode::None, 1250},
      {"add energy", true, {"EN", 2}, BackendErrorCode::None, 7},
      {"the game may not mint gems", true, {"GM", 100}, BackendErrorCode::CurrencyNotAllowed, 0},
      {"nor advert allowance", true, {"EA", 1}, BackendErrorCode::CurrencyNotAllowed, 0},
      {"zero", true, {"AC", 0}, BackendErrorCode::AmountOutOfRange, 0},
      {"negative add", true, {"AC", -5}, BackendErrorCode::AmountOutOfRange, 0},
      {"above the per-call limit", true, {"EN", 21}, BackendErrorCode::AmountOutOfRange, 0},
      {"subtract energy", false, {"EN", 7}, BackendErrorCode::None, 0},
      {"below zero", false, {"EN", 1}, BackendErrorCode::InsufficientFunds, 0},
      {"unknown currency", false, {"XX", 1}, BackendErrorCode::CurrencyNotAllowed, 0},
      {"negative subtract", false, {"AC", -1}, BackendErrorCode::AmountOutOfRange, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto outcome = c.add ? rules->AddUserVirtualCurrency(ticket, c.request)
                         : rules->SubtractUserVirtualCurrency(ticket, c.request);
    if (c.expected == BackendErrorCode::None) {
      ASSERT_TRUE(outcome.Ok()) << outcome.Error.ErrorReport;
      EXPECT_EQ(outcome.Value->Balance, c.balance);
      // The change is reported with its sign, so a subtraction of 7 comes back as -7.
      EXPECT_EQ(outcome.Value->BalanceChange, c.add ? c.request.Amount : -c.request.Amount);
    } else {
      ASSERT_FALSE(outcome.Ok());
      EXPECT_EQ(outcome.Error.ErrorCode, CodeOf(c.expected));
    }
  }
  // Reads all currencies once more, which shows that the refused cases moved none of them.
  EXPECT_EQ(Balances(ticket), (std::map<std::string, int>{{"AC", 1250}, {"EA", 5}, {"EN", 0}, {"GM", 20}}));
}

TEST_P(BackendPurchaseTest, BalancesNeverOverflow) {
  // With the starting 1000 AC this grant brings the balance to 2147483647 - 50, which is 50 below
  // the largest 32-bit int. The operator call is used because a player's own additions of AC stop
  // at 100000 per call.
  ASSERT_TRUE(direct->OperatorGrantCurrency("device-1", "AC", 2147483647 - 1000 - 50).Ok());
  // 51 would pass the maximum by one and is refused, while 50 lands exactly on it.
  auto over = rules->AddUserVirtualCurrency(ticket, {"AC", 51});
  ASSERT_FALSE(over.Ok());
  EXPECT_EQ(over.Error.ErrorCode, CodeOf(BackendErrorCode::AmountOutOfRange));
  auto exact = rules->AddUserVirtualCurrency(ticket, {"AC", 50});
  ASSERT_TRUE(exact.Ok());
  EXPECT_EQ(exact.Value->Balance, 2147483647);
  // A container whose contents would overflow is refused whole: the chest stays.
  auto chest = rules->PurchaseItem(ticket, {"live", "account_level1", 0, "ST", std::nullopt});
  ASSERT_TRUE(chest.Ok());
  // The chest's 250 AC no longer fit. Its GM and glue would fit, but the contents are granted
  // together or not at all.
  auto opened = rules->UnlockContainerInstance(ticket, {chest.Value->Items[0].ItemInstanceId});
  ASSERT_FALSE(opened.Ok());
  EXPECT_EQ(opened.Error.ErrorCode, CodeOf(BackendErrorCode::AmountOutOfRange));
  auto items = Items(ticket);
  // The chest is the single item left, so no glue was added and the player can open it once there
  // is room.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].ItemId, "account_level1");
  EXPECT_EQ(Balances(ticket).at("GM"), 20);
}

TEST_P(BackendPurchaseTest, TheAdvertAllowanceIsToppedUpOncePerUtcDay) {
  // Uses up the daily allowance of 5, so the sixth subtraction finds nothing.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(rules->SubtractUserVirtualCurrency(ticket, {"EA", 1}).Ok());
  EXPECT_FALSE(rules->SubtractUserVirtualCurrency(ticket, {"EA", 1}).Ok());
  clock.Advance(6 * engine::TicksPerHour);  // still the same day
  // A new login on the same day, at 18:00 UTC, does not refill the allowance.
  ticket = Login("device-1");
  EXPECT_EQ(Balances(ticket).at("EA"), 0);
  clock.Advance(6 * engine::TicksPerHour);  // past midnight
  // The clock now stands at 00:00 UTC of the next day. Reading the inventory is enough to bring
  // the top-up; no new login is needed.
  EXPECT_EQ(Balances(ticket).at("EA"), 5);
  ASSERT_TRUE(rules->SubtractUserVirtualCurrency(ticket, {"EA", 1}).Ok());
  // Another read on the same day leaves 4, so the top-up is not repeated after a unit is spent.
  EXPECT_EQ(Balances(ticket).at("EA"), 4);
}

TEST_P(BackendPurchaseTest, AFreeGrantOfAnItemWithAPriceIsRefusedEvenWhenTheTerminalDropsIt) {
  // Glue ("4") lists "ST": 0 beside its 100 AC and 5 GM. The terminal's
  // drops come only through ClaimTerminalDrop, so naming it changes nothing.
  struct Case {
    const char* name;
    const char* terminalDrops;  // title data "terminal_drop_items"; empty: none
  };
  const Case cases[] = {
      {"no terminal drops", ""},
      {"the terminal drops other items", R"({"array":[{"id":"account_level1","weight":10000}]})"},
      {"the terminal drops it", R"({"array":[{"id":"4","weight":10000}]})"},
  };
  // Each case must leave the balances and the inventory untouched, so the cases do not affect one
  // another.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The backend under test reads this same content object, so the change counts from the next
    // call on.
    content.SetTitleData(BackendContent::TerminalDropItemsKey, c.terminalDrops);
    const auto before = Balances(ticket);
    auto outcome = rules->PurchaseItem(ticket, {"live", "4", 0, "ST", std::nullopt});
    ASSERT_FALSE(outcome.Ok());
    EXPECT_EQ(outcome.Error.ErrorCode, CodeOf(BackendErrorCode::PriceMismatch));
    // The message names the real price, so the caller learns what the item costs.
    EXPECT_NE(outcome.Error.ErrorMessage.find("100 AC"), std::string::npos) << outcome.Error.ErrorMessage;
    EXPECT_EQ(Balances(ticket), before);
    EXPECT_TRUE(Items(ticket).empty());
  }
}

// Calls the picking function directly, without a backend, so it is a plain TEST that runs once.
TEST(TerminalDropTest, ARollPicksTheFirstItemWhoseWeightReachesIt) {
  // The weights are running totals up to 10000, not separate shares: item "1" covers the rolls
  // 2501 to 4200, which is 1700 of the 10000.
  const std::vector<TerminalDropEntry> drops = {{"0", 2500}, {"1", 4200}, {"2", 5800}, {"5", 7200},
                                                {"4", 8300}, {"7", 9100}, {"6", 9700}, {"3", 10000}};
  struct Case {
    int roll;
    std::string expected;
  };
  // Covers both sides of a boundary: 2500 still belongs to "0" and 2501 is the first roll of "1".
  // Roll 9999 is above 9700, so it falls to the last entry.
  for (const Case& c : {Case{0, "0"}, Case{2500, "0"}, Case{2501, "1"}, Case{9100, "7"}, Case{9999, "3"}}) {
    EXPECT_EQ(PickTerminalDrop(drops, c.roll), c.expected) << c.roll;
  }
  EXPECT_EQ(PickTerminalDrop({{"a", 10}, {"b", 20}}, 30), "a");  // beyond every weight: the first
  EXPECT_EQ(PickTerminalDrop({}, 5), "");
}

TEST_P(BackendPurchaseTest, TheTerminalDropIsPickedByTheRollAndGrantedFree) {
  // With these totals the rolls 0 to 6000 give glue and 6001 to 9999 give the chest.
  content.SetTitleData(BackendContent::TerminalDropItemsKey,
                       R"({"array":[{"id":"4","weight":6000},{"id":"account_level1","weight":10000}]})");
  // A terminal whose drops come every hour.
  CatalogItem terminal;
  terminal.ItemId = "upgrade_TERMINAL_1";
  terminal.VirtualCurrencyPrices = {{"AC", 100}};
  content.AddItem(terminal);
  // The wait in hours is a list in the title data; the single entry 1 goes with the terminal of
  // level 1 granted below.
  content.SetTitleData("terminal_timer_wait_hours", R"({"array":[1]})");
  // The player must own a terminal to claim a drop. The operator grant gives it without a charge,
  // and the balances are read afterwards for comparison.
  ASSERT_TRUE(direct->OperatorGrantItem("device-1", "upgrade_TERMINAL_1").Ok());
  const auto balances = Balances(ticket);
  struct Case {
    int roll;
    const char* dropped;  // null: refused
  };
  // The four valid rolls come first, two for each item and at the edges of its range. The refused
  // ones lie just outside 0 to 9999 on both sides, with one far above.
  const Case cases[] = {{0, "4"},      {6000, "4"},      {6001, "account_level1"}, {9999, "account_level1"},
                        {-1, nullptr}, {10000, nullptr}, {1 << 30, nullptr}};
  std::map<std::string, int> uses;  // what the granted drops add up to
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roll);
    auto outcome = rules->ClaimTerminalDrop(ticket, {c.roll});
    if (!c.dropped) {
      ASSERT_FALSE(outcome.Ok());
      EXPECT_EQ(outcome.Error.ErrorCode, CodeOf(BackendErrorCode::InvalidRequest));
      EXPECT_NE(outcome.Error.ErrorMessage.find("0 to 9999"), std::string::npos) << outcome.Error.ErrorMessage;
      // A refused roll drops nothing, so neither the count nor the clock moves.
      continue;
    }
    ASSERT_TRUE(outcome.Ok()) << outcome.Error.ErrorReport;
    EXPECT_EQ(outcome.Value->ItemId, c.dropped);
    ASSERT_FALSE(outcome.Value->Items.empty());
    EXPECT_EQ(outcome.Value->Items[0].ItemId, c.dropped);
    uses[c.dropped] += 1;
    // The terminal gives one drop an hour here, so the clock must move on before the next claim
    // can succeed. After the last valid roll a new drop is due again, so the refusals that follow
    // concern the roll and not the wait.
    clock.Advance(engine::TicksPerHour);
  }
  // Both items are stackable: one instance each, counting the drops; no price was taken.
  const auto held = [&] {
    std::map<std::string, int> counted;
    for (const auto& item : Items(ticket)) {
      if (item.RemainingUses) counted[item.ItemId] += *item.RemainingUses;  // not the terminal itself
    }
    return counted;
  };
  EXPECT_EQ(uses, (std::map<std::string, int>{{"4", 2}, {"account_level1", 2}}));
  EXPECT_EQ(held(), uses);
  // Glue costs 100 AC in the catalogue, yet both glue drops left the balances as they were.
  EXPECT_EQ(Balances(ticket), balances);

  // Without drops in the title data, or with a value that is not a list of
  // drops, nothing can be dropped.
  for (const char* value : {"", R"({"array":[{"id":"4"}]})", "not json"}) {
    SCOPED_TRACE(value);
    content.SetTitleData(BackendContent::TerminalDropItemsKey, value);
    auto outcome = rules->ClaimTerminalDrop(ticket, {0});
    ASSERT_FALSE(outcome.Ok());
    EXPECT_EQ(outcome.Error.ErrorCode, CodeOf(BackendErrorCode::ItemNotFound));
  }
  // The refused claims added nothing to what the player holds.
  EXPECT_EQ(held(), uses);
  EXPECT_FALSE(rules->ClaimTerminalDrop("", {0}).Ok());
}

TEST_P(BackendPurchaseTest, AdvertEnergyIsCountedPerPlayerAndUtcDayUpToTheTitleDataLimit) {
  // The limit is set to 3, below the daily allowance of 5 EA, so it is the title-data limit that
  // stops the player first.
  content.SetTitleData(BackendContent::AdvertRewardsDailyLimitKey, "3");
  for (int claim = 1; claim <= 3; ++claim) {
    auto outcome = rules->ClaimAdvertEnergy(ticket, {});
    ASSERT_TRUE(outcome.Ok()) << outcome.Error.ErrorReport;
    // Each claim turns one EA into one EN. After the third the player has 8 EN and 2 EA, and
    // RewardsToday is 3.
    EXPECT_EQ(outcome.Value->Energy, 5 + claim);
    EXPECT_EQ(outcome.Value->EnergyAds, 5 - claim);
    EXPECT_EQ(outcome.Value->RewardsToday, claim);
    EXPECT_EQ(outcome.Value->DailyLimit, 3);
  }
  const auto before = Balances(ticket);
  // Two EA are still left here, so the refusal comes from the count of rewards and not from an
  // empty allowance.
  auto refused = rules->ClaimAdvertEnergy(ticket, {});
  ASSERT_FALSE(refused.Ok());
  EXPECT_EQ(refused.Error.ErrorCode, CodeOf(BackendErrorCode::AdvertLimitReached));
  // The literal number is checked as well, so renumbering the enum would be noticed.
  EXPECT_EQ(refused.Error.ErrorCode, 1124);
  EXPECT_EQ(Balances(ticket), before);
  // A new login changes nothing; another player has their own count.
  ticket = Login("device-1");
  // The count belongs to the player and the day, not to the session, so a new ticket does not
  // reset it.
  EXPECT_FALSE(rules->ClaimAdvertEnergy(ticket, {}).Ok());
  EXPECT_TRUE(rules->ClaimAdvertEnergy(Login("device-2"), {}).Ok());

  // Moves from 12:00 to 00:00 UTC of the next day; the ticket is 12 hours old and still valid.
  clock.Advance(12 * engine::TicksPerHour);  // past midnight UTC
  auto nextDay = rules->ClaimAdvertEnergy(ticket, {});
  ASSERT_TRUE(nextDay.Ok()) << nextDay.Error.ErrorReport;
  EXPECT_EQ(nextDay.Value->RewardsToday, 1);
  EXPECT_EQ(nextDay.Value->EnergyAds, 4);  // the allowance was topped up to 5 first

  // Without the title-data key the limit is the daily advert allowance, and
  // an allowance spent elsewhere is not claimed again.
  content.SetTitleData(BackendContent::AdvertRewardsDailyLimitKey, "");
  EXPECT_EQ(content.AdvertRewardsDailyLimit(), 0);
  BackendContent plain = backendtest::SmallContent();
  // Fresh small content has no such key, so the limit falls back to EnergyAdsDailyAllowance, which
  // is 5.
  EXPECT_EQ(plain.AdvertRewardsDailyLimit(), 5);
  // A second set of rules on the same storage but with other content. It is called directly,
  // whichever backend the parameter selects.
  BackendRules plainRules(*storage, plain, clock, receipts);
  const std::string other = plainRules.LoginWithCustomId({"device-3", true}).Value->SessionTicket;
  // Spends 4 of the 5 EA outside the advert claims, so a single claim remains possible.
  ASSERT_TRUE(plainRules.SubtractUserVirtualCurrency(other, {"EA", 4}).Ok());
  EXPECT_TRUE(plainRules.ClaimAdvertEnergy(other, {}).Ok());
  // One reward was claimed out of a limit of 5, but no EA is left. An empty allowance gives the
  // same code as a reached limit.
  auto spent = plainRules.ClaimAdvertEnergy(other, {});
  ASSERT_FALSE(spent.Ok());
  EXPECT_EQ(spent.Error.ErrorCode, CodeOf(BackendErrorCode::AdvertLimitReached));
}

// An item bought before its catalogue entry had a use count must not stay without one once the
// entry changes.
TEST_P(BackendPurchaseTest, AnItemOwnedBeforeItHadAUseCountGetsItAtTheNextLogin) {
  ASSERT_TRUE(direct->OperatorGrantItem("device-1", "avatar3").Ok());
  // avatar3 has no use count in the small content, so its instance has none either.
  ASSERT_EQ(Items(ticket).at(0).RemainingUses, std::nullopt);
  BackendContent counted;
  // Copies the catalogue item by item and changes the copy of avatar3, so the fixture's own
  // content stays as it was. Stores, coupons and title data are not copied, as this test does not
  // need them.
  for (CatalogItem item : content.Catalog()) {
    if (item.ItemId == "avatar3") item.UsageCount = 1;
    counted.AddItem(item);
  }
  counted.MutableEconomy() = content.Economy();
  // Works on the same storage, so it finds the player and the item granted under the old
  // catalogue.
  BackendRules countedRules(*storage, counted, clock, receipts);
  // The create flag is false, so this login can succeed only for the existing player. It is the
  // login that fills in the missing count.
  const std::string again = countedRules.LoginWithCustomId({"device-1", false}).Value->SessionTicket;
  auto items = countedRules.GetUserInventory(again, {}).Value->Inventory;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].RemainingUses, 1);
}

class BackendCouponAndReceiptTest : public BackendTableFixture {
 protected:
  // Logs in without setting stars, since coupons and receipts here do not depend on the account
  // level.
  std::string ticket = Login("device-1");
};

TEST_P(BackendCouponAndReceiptTest, ACouponIsRedeemedOncePerPlayer) {
  auto first = rules->RedeemCoupon(ticket, {"WELCOME", "live"});
  ASSERT_TRUE(first.Ok()) << first.Error.ErrorReport;
  // The coupon adds 500 AC to the starting 1000, along with one glue.
  EXPECT_EQ(Balances(ticket).at("AC"), 1500);
  auto second = rules->RedeemCoupon(ticket, {"WELCOME", "live"});
  ASSERT_FALSE(second.Ok());
  // The two refusals are compared with literal numbers, so a change to the enum's values would be
  // caught here.
  EXPECT_EQ(second.Error.ErrorCode, 1226);
  // Coupon codes are case-sensitive: "welcome" is not "WELCOME" and counts as unknown, not as
  // already used.
  auto unknown = rules->RedeemCoupon(ticket, {"welcome", "live"});
  ASSERT_FALSE(unknown.Ok());
  EXPECT_EQ(unknown.Error.ErrorCode, 1016);
  EXPECT_EQ(Balances(ticket).at("AC"), 1500);

  const std::string other = Login("device-2");
  // Redemption is recorded per player, so the first player's use does not spend the coupon for
  // others.
  EXPECT_TRUE(rules->RedeemCoupon(other, {"WELCOME", "live"}).Ok());
}

TEST_P(BackendCouponAndReceiptTest, RealMoneyIsCreditedOnlyFromAValidReceiptAndOncePerTransaction) {
  // This receipt is used three times: it is credited now, then refused as a replay, and then
  // refused for another player.
  const PlatformReceipt receipt = receipts.Sign("tx-1", "gems_small");
  auto credited = rules->CreditPurchase(ticket, {"gems_small", receipt});
  ASSERT_TRUE(credited.Ok()) << credited.Error.ErrorReport;
  // The pack's bundle holds 100 GM, so the balance goes from 20 to 120.
  EXPECT_EQ(Balances(ticket).at("GM"), 120);

  PlatformReceipt forged = receipts.Sign("tx-2", "gems_small");
  // Swaps the first character for a different digit, so the signature is sure to change whatever
  // it was.
  forged.Signature[0] = forged.Signature[0] == '0' ? '1' : '0';
  // Signs in the same way with another key, so its receipts are well formed and only the key is
  // wrong.
  const ReceiptSigner otherKey("some-other-key-0123456789");
  struct Case {
    const char* name;
    CreditPurchaseRequest request;
    BackendErrorCode expected;
  };
  // Each receipt that is not a replay has a transaction id of its own, so none is refused merely
  // for being used already. The tx-4 receipt is properly signed but for item 400, which shows that
  // the product in the receipt must match the one requested. Item 400 with its own valid receipt
  // fails too, because it has no real-money price.
  const Case cases[] = {
      {"replayed receipt", {"gems_small", receipt}, BackendErrorCode::ReceiptAlreadyCredited},
      {"forged signature", {"gems_small", forged}, BackendErrorCode::ReceiptInvalid},
      {"signed with another key",
       {"gems_small", otherKey.Sign("tx-3", "gems_small")},
       BackendErrorCode::ReceiptInvalid},
      {"receipt of another product", {"gems_small", receipts.Sign("tx-4", "400")}, BackendErrorCode::ReceiptInvalid},
      {"not a real-money product", {"400", receipts.Sign("tx-5", "400")}, BackendErrorCode::ItemNotFound},
      {"no receipt", {"gems_small", PlatformReceipt{}}, BackendErrorCode::InvalidRequest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto outcome = rules->CreditPurchase(ticket, c.request);
    ASSERT_FALSE(outcome.Ok());
    EXPECT_EQ(outcome.Error.ErrorCode, CodeOf(c.expected)) << outcome.Error.ErrorReport;
  }
  // Still 120 after the whole table, so none of the refused receipts added gems.
  EXPECT_EQ(Balances(ticket).at("GM"), 120);

  // A transaction credited to one player cannot be credited to another.
  const std::string other = Login("device-2");
  EXPECT_FALSE(rules->CreditPurchase(other, {"gems_small", receipt}).Ok());
}

class BackendProfileTest : public BackendTableFixture {
 protected:
  // Folds the outcome into one string, "ok:" with the stored name or "error:" with the code, so a
  // single comparison checks both success and the name as the backend kept it.
  std::string SetName(const std::string& ticket, const std::string& name) {
    auto outcome = rules->UpdateUserTitleDisplayName(ticket, {name});
    return outcome.Ok() ? "ok:" + outcome.Value->DisplayName : "error:" + std::to_string(outcome.Error.ErrorCode);
  }
};

TEST_P(BackendProfileTest, DisplayNamesAreTrimmedBoundedAndUnique) {
  const std::string alice = Login("alice-device");
  const std::string bob = Login("bob-device");
  const std::string invalid = "error:" + std::to_string(CodeOf(BackendErrorCode::DisplayNameInvalid));
  const std::string taken = "error:" + std::to_string(CodeOf(BackendErrorCode::DisplayNameTaken));
  // Surrounding spaces are removed before the name is stored, and the reply shows the trimmed
  // form.
  EXPECT_EQ(SetName(alice, "  Alice  "), "ok:Alice");
  EXPECT_EQ(SetName(bob, "Al"), invalid);
  // Eight characters as sent but two after trimming, so the length is judged on the trimmed name.
  EXPECT_EQ(SetName(bob, "   Al   "), invalid);
  // 25 characters is the longest accepted name; 26 is one too many.
  EXPECT_EQ(SetName(bob, std::string(26, 'b')), invalid);
  EXPECT_EQ(SetName(bob, std::string(25, 'b')), "ok:" + std::string(25, 'b'));
  EXPECT_EQ(SetName(bob, "Bo\nb"), invalid);
  // JSON carries only UTF-8, so an HTTP client refuses such a name before sending it.
  const std::string notSent = "error:" + std::to_string(CodeOf(BackendErrorCode::InvalidRequest));
  // These bytes are not valid UTF-8. The rules themselves call the name invalid, while through the
  // HTTP client the same name ends as an invalid request.
  EXPECT_EQ(SetName(bob, "\xff\xfe\xfd"), GetParam() == backendtest::BackendKind::Rules ? invalid : notSent);
  // The two escaped bytes are one letter in UTF-8, so names outside ASCII are kept byte for byte.
  EXPECT_EQ(SetName(bob, "J\xc3\xbcrgen"), "ok:J\xc3\xbcrgen");
  // Alice holds this name, and the next line shows that letter case does not make it a different
  // one.
  EXPECT_EQ(SetName(bob, "Alice"), taken);
  EXPECT_EQ(SetName(bob, "aLICE"), taken);
  EXPECT_EQ(SetName(alice, "ALICE"), "ok:ALICE");  // one's own name in other letter case

  auto profile = rules->GetPlayerProfile(bob, {});
  ASSERT_TRUE(profile.Ok());
  // Bob's last accepted name is still in place, so the refused attempts after it changed nothing.
  EXPECT_EQ(profile.Value->Profile.DisplayName, "J\xc3\xbcrgen");
}

TEST_P(BackendProfileTest, UserDataIsBounded) {
  const std::string ticket = Login("device-1");
  struct Case {
    const char* name;
    std::map<std::string, std::string> data;
    BackendErrorCode expected;
  };
  std::map<std::string, std::string> tooMany;
  // 65 short entries: each is fine by itself, so the refusal is for their number.
  for (int i = 0; i < 65; ++i) tooMany["key_" + std::to_string(i)] = "1";
  // The oversized cases lie just past a limit: a key of 65 characters and a value one character
  // over 16 * 1024. Malformed input, such as no data or an empty key, gets InvalidRequest, while
  // oversized input gets RequestTooLarge.
  const Case cases[] = {
      {"ordinary", {{"airport_progress", "{\"hotel\":1}"}}, BackendErrorCode::None},
      {"nothing", {}, BackendErrorCode::InvalidRequest},
      {"key too long", {{std::string(65, 'k'), "1"}}, BackendErrorCode::RequestTooLarge},
      {"empty key", {{"", "1"}}, BackendErrorCode::InvalidRequest},
      {"value too long", {{"k", std::string(16 * 1024 + 1, 'v')}}, BackendErrorCode::RequestTooLarge},
      {"too many keys at once", tooMany, BackendErrorCode::RequestTooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto outcome = rules->UpdateUserData(ticket, {c.data});
    if (c.expected == BackendErrorCode::None) {
      EXPECT_TRUE(outcome.Ok()) << outcome.Error.ErrorReport;
    } else {
      ASSERT_FALSE(outcome.Ok());
      EXPECT_EQ(outcome.Error.ErrorCode, CodeOf(c.expected));
    }
  }
  auto data = rules->GetUserData(ticket, {});
  ASSERT_TRUE(data.Ok());
  // Exactly the first case's entry is stored, so no refused update left a part of its data behind.
  ASSERT_EQ(data.Value->Data.size(), 1u);
  EXPECT_EQ(data.Value->Data.at("airport_progress").Value, "{\"hotel\":1}");
}

TEST_P(BackendProfileTest, LeaderboardsShowAtMostTwentyEntriesAroundThePlayer) {
  std::vector<std::string> tickets;
  // Player i gets level i, so with the highest level first player i stands at position 29 - i.
  // Positions count from 0.
  for (int i = 0; i < 30; ++i) {
    tickets.push_back(Login("device-" + std::to_string(i)));
    // The names are set because the leaderboard entries are recognised by their display name
    // below.
    ASSERT_EQ(SetName(tickets.back(), "Player" + std::to_string(i)), "ok:Player" + std::to_string(i));
    ASSERT_TRUE(rules->UpdatePlayerStatistics(tickets.back(), {{{"level", i}}}).Ok());
  }
  // Player 5 ranks 25th (position 24) of 30: the window is the last twenty.
  auto board = rules->GetLeaderboardAroundPlayer(tickets[5], {"level", 50, true, true});
  ASSERT_TRUE(board.Ok()) << board.Error.ErrorReport;
  ASSERT_EQ(board.Value->Leaderboard.size(), 20u);
  EXPECT_EQ(board.Value->Leaderboard.front().Position, 10);
  EXPECT_EQ(board.Value->Leaderboard.back().Position, 29);
  // The last entry is player 0, whose level of 0 counts as a real score and is listed.
  EXPECT_EQ(board.Value->Leaderboard.back().StatValue, 0);
  // Player 15 is in the middle.
  board = rules->GetLeaderboardAroundPlayer(tickets[15], {"level", 20, true, true});
  ASSERT_EQ(board.Value->Leaderboard.size(), 20u);
  // Player 15 is at position 14. Ten entries go before the player, so the window starts at 4 and
  // the player is at index 10.
  EXPECT_EQ(board.Value->Leaderboard.front().Position, 4);
  EXPECT_EQ(board.Value->Leaderboard[10].DisplayName, "Player15");

  // The economy allows just the statistic "level", so any other name is refused and not created.
  auto unknownStatistic = rules->UpdatePlayerStatistics(tickets[0], {{{"gold", 1}}});
  ASSERT_FALSE(unknownStatistic.Ok());
  EXPECT_EQ(unknownStatistic.Error.ErrorCode, CodeOf(BackendErrorCode::StatisticNotAllowed));
}

TEST_P(BackendProfileTest, FriendsAreAddedByExactNameAndRemovedById) {
  const std::string alice = Login("alice-device");
  const std::string bob = Login("bob-device");
  const std::string carol = Login("carol-device");
  ASSERT_EQ(SetName(alice, "Alice"), "ok:Alice");
  ASSERT_EQ(SetName(bob, "Bobby"), "ok:Bobby");
  ASSERT_EQ(SetName(carol, "Carol"), "ok:Carol");
  // Carol gets the highest level of the three, so she would head Alice's list if players who are
  // not friends were included.
  for (auto& [ticket, level] : std::vector<std::pair<std::string, int>>{{alice, 4}, {bob, 9}, {carol, 12}}) {
    ASSERT_TRUE(rules->UpdatePlayerStatistics(ticket, {{{"level", level}}}).Ok());
  }

  struct Case {
    const char* name;
    std::string friendName;
    BackendErrorCode expected;
  };
  // The cases run in order: "again" fails because the first case has already added Bobby. Names
  // must match in letter case here, although "bobby" and "Bobby" could not belong to two players.
  const Case cases[] = {
      {"exact name", "Bobby", BackendErrorCode::None},
      {"again", "Bobby", BackendErrorCode::FriendAlreadyAdded},
      {"other letter case", "bobby", BackendErrorCode::PlayerNotFound},
      {"unknown", "Nobody", BackendErrorCode::PlayerNotFound},
      {"oneself", "Alice", BackendErrorCode::InvalidRequest},
      {"empty", "", BackendErrorCode::InvalidRequest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto outcome = rules->AddFriend(alice, {c.friendName});
    if (c.expected == BackendErrorCode::None) {
      EXPECT_TRUE(outcome.Ok()) << outcome.Error.ErrorReport;
    } else {
      ASSERT_FALSE(outcome.Ok());
      EXPECT_EQ(outcome.Error.ErrorCode, CodeOf(c.expected));
      EXPECT_FALSE(outcome.Error.ErrorMessage.empty());
    }
  }

  auto friends = rules->GetFriendLeaderboardAroundPlayer(alice, {"level", 20, true, true});
  ASSERT_TRUE(friends.Ok());
  // The list holds Alice and her one friend, with Bobby's level 9 ahead of Alice's 4.
  ASSERT_EQ(friends.Value->Leaderboard.size(), 2u);
  EXPECT_EQ(friends.Value->Leaderboard[0].DisplayName, "Bobby");
  EXPECT_EQ(friends.Value->Leaderboard[1].DisplayName, "Alice");
  // Adding takes a name but removing takes a player id, and the leaderboard entry supplies that
  // id.
  const std::string bobId = friends.Value->Leaderboard[0].PlayerId;

  auto removeUnknown = rules->RemoveFriend(alice, {"not-a-friend"});
  ASSERT_FALSE(removeUnknown.Ok());
  // Removing someone who is not a friend is an error, not a silent success.
  EXPECT_EQ(removeUnknown.Error.ErrorCode, CodeOf(BackendErrorCode::NotAFriend));
  ASSERT_TRUE(rules->RemoveFriend(alice, {bobId}).Ok());
  // Alice alone remains, so a player is listed on their own friend board even without friends.
  EXPECT_EQ(rules->GetFriendLeaderboardAroundPlayer(alice, {"level", 20, true, true}).Value->Leaderboard.size(), 1u);
}

// Runs each test of the suite once per backend, with KindName's text at the end of the test name.
// A new fixture class needs a line like this of its own, or its TEST_P bodies do not run. The
// PostgreSQL variants are skipped where no such database is available.
INSTANTIATE_TEST_SUITE_P(Backends, BackendCouponAndReceiptTest, backendtest::AllBackends, backendtest::KindName);
INSTANTIATE_TEST_SUITE_P(Backends, BackendProfileTest, backendtest::AllBackends, backendtest::KindName);
INSTANTIATE_TEST_SUITE_P(Backends, BackendPurchaseTest, backendtest::AllBackends, backendtest::KindName);
INSTANTIATE_TEST_SUITE_P(Backends, BackendSessionTest, backendtest::AllBackends, backendtest::KindName);
