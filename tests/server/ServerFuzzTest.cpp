// Mutated copies of real requests against the server: every one gets an
// HTTP answer with a JSON body, none crashes or stalls it, and it still
// serves afterwards.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "backend/BackendFixture.h"

using backendtest::BackendKind;

namespace {

// Sends a server 3000 damaged request bodies, each made from a well-formed one by up to four
// random edits, and checks that each gets a status and a JSON body, with `code` and `error` fields
// from status 400 up. Paths and the ticket stay intact, so the damage reaches the body handling of
// known endpoints. The generator starts from a fixed number, which keeps the run repeatable. At
// the end a health check and an ordinary call must still succeed.
class ServerFuzzTest : public backendtest::BackendFixture {
 protected:
  ServerFuzzTest() : backendtest::BackendFixture(BackendKind::ServerOnSqlite) {}
};

// One mutation of `body`: flipped, dropped, doubled or inserted bytes, a
// cut, or a value swapped for one of another JSON type.
std::string Mutate(std::string body, std::mt19937& random) {
  // Besides plain values of other types, there are a number too large for a double, one just past
  // the signed 64-bit range, a lone surrogate and brackets that are not closed.
  static const char* const Tokens[] = {
      "null",     "-1",          "1e999", "\"\"", "[]", "{}", "true", "\"\\u0000\"", "9223372036854775808",
      "[[[[[[[[", "\"\\ud800\"", "0.5"};
  const int edits = 1 + static_cast<int>(random() % 4);
  // A cut at position 0 empties the body; the check then ends the loop before `% body.size()`
  // would divide by zero.
  for (int e = 0; e < edits && !body.empty(); ++e) {
    const size_t at = random() % body.size();
    switch (random() % 6) {
      case 0:
        // Toggling one of the eight bits changes the byte for certain, possibly into invalid
        // UTF-8.
        body[at] = static_cast<char>(body[at] ^ (1 << (random() % 8)));
        break;
      case 1:
        body.erase(at, 1 + random() % 4);
        break;
      case 2:
        body.insert(at, body.substr(at, 1 + random() % 8));
        break;
      case 3:
        body.insert(at, 1, static_cast<char>(random() % 256));
        break;
      case 4:
        body.resize(at);
        break;
      default:
        body.insert(at, Tokens[random() % std::size(Tokens)]);
        break;
    }
  }
  return body;
}

TEST_F(ServerFuzzTest, ThousandsOfMutatedRequestsAllGetAJsonAnswerAndTheServerGoesOn) {
  const std::string ticket = Login("device-1");
  const std::pair<const char*, std::string> seeds[] = {
      {"/v1/LoginWithCustomId", R"({"CustomId":"device-9","CreateAccount":true})"},
      {"/v1/PurchaseItem",
       R"({"CatalogVersion":"live","ItemId":"4","Price":80,"VirtualCurrency":"AC","StoreId":"2","IdempotencyKey":"k1"})"},
      {"/v1/UpdateUserData", R"({"Data":{"tutorial_progress":"4","level_1":"{\"stars\":3}"}})"},
      {"/v1/CreditPurchase",
       R"({"ProductId":"gems_small","Receipt":{"TransactionId":"t1","ProductId":"gems_small","Signature":"00"}})"},
      {"/v1/UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"level","Value":3}]})"},
      {"/v1/GetLeaderboardAroundPlayer",
       R"({"StatisticName":"level","MaxResultsCount":20,"ShowDisplayName":true,"ShowAvatarUrl":false})"},
      {"/v1/SubtractUserVirtualCurrency", R"({"VirtualCurrency":"AC","Amount":1})"},
      {"/v1/GetUserData", R"({"Keys":["a","b"]})"},
  };
  std::mt19937 random(20240601u);
  constexpr int Requests = 3000;
  int answered = 0;
  for (int i = 0; i < Requests; ++i) {
    // The eight seeds take turns, so each is mutated 375 times.
    const auto& [path, body] = seeds[i % std::size(seeds)];
    const std::string mutated = Mutate(body, random);
    const auto answer = connection->Post(path, mutated, ticket);
    // A status of 0 means that no HTTP answer came. The message prints the mutated body, so the
    // failing input can be replayed.
    ASSERT_NE(answer.status, 0) << "no answer to " << path << " " << mutated << ": " << answer.body;
    ASSERT_TRUE(nlohmann::json::accept(answer.body)) << path << " " << mutated << " -> " << answer.body;
    // Some mutations leave a request valid, so success is accepted too; only refusals must carry
    // the error fields.
    if (answer.status >= 400) {
      const auto error = nlohmann::json::parse(answer.body);
      ASSERT_TRUE(error.contains("code") && error.contains("error")) << answer.body;
    }
    ++answered;
  }
  EXPECT_EQ(answered, Requests);
  EXPECT_EQ(connection->Get("/healthz").status, 200);
  EXPECT_TRUE(rules->GetUserInventory(ticket, {}).Ok());
}

}  // namespace
