// The game's client for a server: answers arrive through the frame loop on
// a later frame, a server that is not there is the connection error the
// no-connection pop-up handles, and an expired session is renewed once.
#include <gtest/gtest.h>

#include "backend/BackendFixture.h"
#include "backend/remote/HttpBackendClient.h"
#include "support/TestGame.h"

using backendtest::BackendKind;

namespace {

// Drives the callback-style client from a frame loop that the test runs by hand. Each call goes
// through Answer, which starts it, checks that no callback ran before the call returned, then runs
// frames until one of the two callbacks has fired, and hands back the error if there was one. The
// fixture supplies the server, its address and its clock, so a test can expire a session by moving
// the clock or aim a client at an address where nothing answers.
class HttpBackendClientTest : public backendtest::BackendFixture {
 protected:
  HttpBackendClientTest() : backendtest::BackendFixture(BackendKind::ServerOnSqlite) {}

  // The 2 s timeout keeps the case of a server that takes the connection but stays silent short.
  std::unique_ptr<HttpBackendClient> Client(const std::string& url, bool offline = false) {
    HttpBackendSettings settings;
    settings.url = url;
    settings.timeout = std::chrono::milliseconds(2000);
    settings.offline = offline;
    return std::make_unique<HttpBackendClient>(loop, settings);
  }

  bool FramesUntil(HttpBackendClient& client, const std::function<bool()>& done) {
    return testsupport::RunFramesUntil(loop, done, 10, [&] { client.WaitUntilIdle(); });
  }

  // R has to be named by the caller, as it cannot be deduced from a lambda. An empty return means
  // success; `result` may be null and is written on success alone.
  template <class R>
  std::optional<BackendError> Answer(
      HttpBackendClient& client,
      const std::function<void(IBackendClient::ResultCallback<R>, IBackendClient::ErrorCallback)>& call,
      R* result = nullptr) {
    bool done = false;
    std::optional<BackendError> error;
    call(
        [&](const R& value) {
          if (result) *result = value;
          done = true;
        },
        [&](const BackendError& e) {
          error = e;
          done = true;
        });
    // Checked before the first frame is run, so a callback made from inside the call is caught
    // here.
    EXPECT_FALSE(done) << "answered inside the call";
    EXPECT_TRUE(FramesUntil(client, [&] { return done; }));
    return error;
  }

  // The clients are locals of the tests, so they are gone before the loop they were built on.
  engine::FrameLoop loop;
};

TEST_F(HttpBackendClientTest, AnswersArriveOnALaterFrameAndAnExpiredSessionIsRenewedOnce) {
  auto client = Client(server->Url());
  LoginResult login;
  EXPECT_FALSE(Answer<LoginResult>(
      *client,
      [&](auto ok, auto fail) {
        client->LoginWithCustomId({"device-1", true}, ok, fail);
      },
      &login));
  GetUserInventoryResult inventory;
  EXPECT_FALSE(Answer<GetUserInventoryResult>(
      *client, [&](auto ok, auto fail) { client->GetUserInventory({}, ok, fail); }, &inventory));
  EXPECT_EQ(inventory.VirtualCurrency["AC"], 1000);

  // The client still holds the ticket from its login, so the next call can succeed only if the
  // client renews the session by itself.
  clock.Set(backendtest::TestStart + 25 * engine::TicksPerHour);  // the ticket has expired
  ModifyUserVirtualCurrencyResult added;
  EXPECT_FALSE(Answer<ModifyUserVirtualCurrencyResult>(
      *client,
      [&](auto ok, auto fail) {
        client->AddUserVirtualCurrency({"AC", 5}, ok, fail);
      },
      &added));
  // 1000 + 5: the call was repeated after the renewal without adding the coins twice.
  EXPECT_EQ(added.Balance, 1005);
}

TEST_F(HttpBackendClientTest, AServerThatIsNotThereAndTheOfflineSettingGiveTheConnectionError) {
  // A server that was bound but never served: its port takes connections, nothing answers them.
  auto silent = std::make_unique<backendtest::TestServer>(*direct, HttpServerSettings{}, false);
  struct Case {
    const char* name;
    std::string url;
    bool offline;
  };
  // The last case names the working server, so its error can come from the setting alone.
  const Case cases[] = {{"refused connection", "http://127.0.0.1:1", false},
                        {"no answer within the timeout", silent->Url(), false},
                        {"offline setting", server->Url(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto client = Client(c.url, c.offline);
    auto error = Answer<LoginResult>(*client, [&](auto ok, auto fail) {
      client->LoginWithCustomId({"device-1", true}, ok, fail);
    });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Code(), BackendErrorCode::ServiceUnavailable) << error->ErrorReport;
  }
}

}  // namespace
