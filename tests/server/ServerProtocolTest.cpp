// The server's answers to requests that are not what the protocol wants:
// each is a 4xx with a JSON error naming the problem, changes nothing, and
// the server goes on serving.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/BackendFixture.h"
#include "backend/wire/BackendJson.h"

using backendtest::BackendKind;

namespace {

// Sends raw posts through `connection` to see statuses and bodies as they travel, and typed calls
// through `rules` to see backend error codes and results. Each test starts with one player logged
// in, whose gem balance is read before and after to show whether a request changed anything.
// Sessions are expired by moving the fixture's clock.
class ServerProtocolTest : public backendtest::BackendFixture {
 protected:
  ServerProtocolTest() : backendtest::BackendFixture(BackendKind::ServerOnSqlite) {}

  int Gems() { return Balances(ticket)["GM"]; }

  // Initialised after the base class, so the server is already up when this login runs.
  std::string ticket = Login("device-1");
};

// Nested(2) gives `[[]]`: the brackets balance, so the text is well-formed JSON at any depth and
// only its depth can be refused.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(ServerProtocolTest, BadRequestsAnswerAJsonErrorAndChangeNothing) {
  const int gemsBefore = Gems();
  const std::string spend = R"({"VirtualCurrency":"GM","Amount":5})";
  struct Case {
    const char* name;
    std::string path;
    std::string body;
    std::string ticket;  // "valid": the fixture's
    int status;
    BackendErrorCode code;
    std::string mentions;  // a word the error names
  };
  // 1099511627776 is 2 to the power of 40, which fits 64 bits but not a 32-bit int, so it tests
  // the range check and not the parser. The oversized body is valid JSON, so its length is the one
  // reason to refuse it.
  const Case cases[] = {
      {"malformed JSON", "/v1/SubtractUserVirtualCurrency", R"({"VirtualCurrency":"GM",)", "valid", 400,
       BackendErrorCode::InvalidRequest, "not valid JSON"},
      {"not an object", "/v1/SubtractUserVirtualCurrency", "[1,2]", "valid", 400, BackendErrorCode::InvalidRequest,
       "object"},
      {"wrong field type", "/v1/SubtractUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":"5"})", "valid", 400,
       BackendErrorCode::InvalidRequest, "Amount"},
      {"fraction for a whole number", "/v1/SubtractUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":1.5})",
       "valid", 400, BackendErrorCode::InvalidRequest, "Amount"},
      {"number beyond an int", "/v1/SubtractUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":1099511627776})",
       "valid", 400, BackendErrorCode::InvalidRequest, "Amount"},
      {"missing field", "/v1/SubtractUserVirtualCurrency", R"({"Amount":5})", "valid", 400,
       BackendErrorCode::InvalidRequest, "VirtualCurrency"},
      {"nested field of the wrong type", "/v1/CreditPurchase", R"({"ProductId":"gems_small","Receipt":7})", "valid",
       400, BackendErrorCode::InvalidRequest, "Receipt"},
      {"deep nesting", "/v1/SubtractUserVirtualCurrency", Nested(5000), "valid", 400, BackendErrorCode::InvalidRequest,
       "deeper"},
      {"body over the size limit", "/v1/UpdateUserData", R"({"Data":{"k":")" + std::string(70 * 1024, 'x') + R"("}})",
       "valid", 413, BackendErrorCode::RequestTooLarge, "larger"},
      {"unknown endpoint", "/v1/GiveMeGems", spend, "valid", 404, BackendErrorCode::InvalidRequest, "no endpoint"},
      {"missing ticket", "/v1/SubtractUserVirtualCurrency", spend, "", 401, BackendErrorCode::NotAuthenticated,
       "ticket"},
      {"forged ticket", "/v1/SubtractUserVirtualCurrency", spend, std::string(64, 'f'), 401,
       BackendErrorCode::NotAuthenticated, "not valid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = connection->Post(c.path, c.body, c.ticket == "valid" ? ticket : c.ticket);
    EXPECT_EQ(answer.status, c.status);
    // Parsing without exceptions turns a bad body into a value that is not an object, so the next
    // check fails with the body printed instead of throwing.
    const auto body = nlohmann::json::parse(answer.body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << answer.body;
    EXPECT_EQ(body.value("code", 0), static_cast<int>(c.code));
    EXPECT_NE(body.value("error", std::string()).find(c.mentions), std::string::npos) << answer.body;
  }
  // Several of the refused requests were spends of 5 gems, so one that slipped through would show
  // here.
  EXPECT_EQ(Gems(), gemsBefore);
  EXPECT_TRUE(rules->SubtractUserVirtualCurrency(ticket, {"GM", 5}).Ok());  // still serving
  EXPECT_EQ(Gems(), gemsBefore - 5);
}

TEST_F(ServerProtocolTest, RuleRefusalsKeepTheirBackendCodesAndExpiredTicketsSayExpired) {
  // The same refusal is looked at twice: as a backend code through the typed call, then as HTTP
  // status 409.
  auto poor = rules->SubtractUserVirtualCurrency(ticket, {"GM", 100000});
  ASSERT_FALSE(poor.Ok());
  EXPECT_EQ(poor.Error.Code(), BackendErrorCode::InsufficientFunds);
  const auto raw =
      connection->Post("/v1/SubtractUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":100000})", ticket);
  EXPECT_EQ(raw.status, 409);

  clock.Set(backendtest::TestStart + 25 * engine::TicksPerHour);
  auto expired = rules->GetUserInventory(ticket, {});
  ASSERT_FALSE(expired.Ok());
  // An expired ticket and a forged one both answer 401; the code tells them apart, and with it a
  // client can know that logging in again will help.
  EXPECT_EQ(expired.Error.Code(), BackendErrorCode::SessionExpired);
  EXPECT_EQ(connection->Post("/v1/GetUserInventory", "{}", ticket).status, 401);
}

TEST_F(ServerProtocolTest, HealthAndMetricsAreServed) {
  const auto health = connection->Get("/healthz");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(nlohmann::json::parse(health.body).value("status", ""), "ok");
  ASSERT_TRUE(rules->GetUserInventory(ticket, {}).Ok());
  // A path that is not an endpoint is counted under the label `unknown`, so made-up paths do not
  // each add a metric of their own.
  connection->Post("/v1/Nothing", "{}", ticket);
  const auto metrics = connection->Get("/metrics");
  EXPECT_EQ(metrics.status, 200);
  // The request counters are matched without their values, while the storage error counter must be
  // exactly 0.
  for (const char* line :
       {"offboard_requests_total{endpoint=\"/v1/GetUserInventory\",code=\"200\"}",
        "offboard_requests_total{endpoint=\"unknown\",code=\"404\"}",
        "offboard_request_duration_seconds_bucket{le=\"+Inf\"}", "offboard_storage_errors_total 0"}) {
    EXPECT_NE(metrics.body.find(line), std::string::npos) << line << "\n" << metrics.body;
  }
}

TEST_F(ServerProtocolTest, AnIdempotencyKeyAppliesAChangeOnceAndAnswersItsRetriesAlike) {
  const int gems = Gems();
  // The same object is sent twice, so both requests carry one key and equal contents.
  ModifyUserVirtualCurrencyRequest spend{"GM", 3, "spend-0001"};
  auto first = rules->SubtractUserVirtualCurrency(ticket, spend);
  auto retry = rules->SubtractUserVirtualCurrency(ticket, spend);
  ASSERT_TRUE(first.Ok() && retry.Ok());
  // Had the retry been applied, its balance would be 3 lower than the first.
  EXPECT_EQ(retry.Value->Balance, first.Value->Balance);
  EXPECT_EQ(Gems(), gems - 3);

  PurchaseItemRequest buy{"live", "4", 5, "GM", std::nullopt, "buy-0001"};
  auto bought = rules->PurchaseItem(ticket, buy);
  auto again = rules->PurchaseItem(ticket, buy);
  ASSERT_TRUE(bought.Ok() && again.Ok());
  // An equal instance id shows that the second answer describes the first purchase and not a new
  // item.
  EXPECT_EQ(again.Value->Items.at(0).ItemInstanceId, bought.Value->Items.at(0).ItemInstanceId);
  EXPECT_EQ(Items(ticket).at(0).RemainingUses, 1);
  EXPECT_EQ(Gems(), gems - 3 - 5);

  // The key already belongs to a purchase. Using it for another kind of change is refused, not
  // answered with the purchase's result.
  auto misuse = rules->AddUserVirtualCurrency(ticket, {"AC", 10, "buy-0001"});
  ASSERT_FALSE(misuse.Ok());
  EXPECT_EQ(misuse.Error.Code(), BackendErrorCode::InvalidRequest);
}

}  // namespace
