/*
 * Logs in on the fixture's embedded backend and watches what the authentication and catalogue
 * services make of the answer. Authenticate returns before its answer is there, so each test runs
 * some frames before it checks the result. A successful login is announced on the bus, and the
 * catalogue loads in response.
 */
#include "ServicesFixture.h"

namespace {

class SessionAndCatalogTest : public servicestest::ServicesFixture {};

TEST_F(SessionAndCatalogTest, AFailedLoginWithACallbackReportsOnlyThroughIt) {
  StartServices(/*offline=*/true);
  auto& noConnection = Record<UISignals::ShowNoConnectionSignal>();
  engine::CapturingLogSink log;
  std::vector<bool> answers;
  authentication->Authenticate([&](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(answers.empty()) << "the callback ran inside the call";
  Frames(1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(noConnection.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  // Without a callback the same failure is signalled and logged instead; the count of one error
  // below comes from this second call alone.
  authentication->Authenticate({});
  Frames(1);
  ASSERT_EQ(noConnection.size(), 1u);
  EXPECT_EQ(noConnection[0].Error, ConnectionErrorType::AUTHENTICATION);
  EXPECT_EQ(noConnection[0].BackendError.Code(), BackendErrorCode::ServiceUnavailable);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_FALSE(authentication->IsAuthenticated());
}

TEST_F(SessionAndCatalogTest, EachLoginAnnouncesItselfAndReloadsTheCatalogue) {
  StartServices();
  // Both recorders subscribe before the first login, since a signal fired earlier would be missed.
  auto& authenticated = Record<BackendSignals::PlayerAuthenticated>();
  auto& catalogLoaded = Record<BackendSignals::ItemCatalogLoaded>();
  EXPECT_EQ(catalog->GetCatalogItembyId("0"), nullptr);
  EXPECT_EQ(catalog->MaxLevelRewards(), 0);

  authentication->Authenticate({});
  Frames(3);
  // A callback does not replace the announcement of a success, unlike that of a failure: both
  // logins are signalled.
  authentication->Authenticate([](bool) {});
  Frames(3);
  ASSERT_EQ(authenticated.size(), 2u);
  EXPECT_EQ(catalogLoaded.size(), 2u);
  EXPECT_TRUE(authentication->IsAuthenticated());
  EXPECT_EQ(authentication->SessionTicket(), authenticated.back().SessionTicket);

  EXPECT_EQ(catalog->GetCatalogItembyId("missing"), nullptr);
  ASSERT_NE(catalog->GetCatalogItembyId("400"), nullptr);
  EXPECT_EQ(catalog->MaxLevelRewards(), 30);
  auto avatars = catalog->GetCatalogItemsbyPrefix("avatar");
  ASSERT_EQ(avatars.size(), 12u);
  EXPECT_EQ(avatars.front().ItemId, "avatar1");
  // The order is not that of plain text, which would put avatar12 before avatar2.
  EXPECT_EQ(avatars.back().ItemId, "avatar12");
  EXPECT_EQ(catalog->GetInventoryCatalogItems().size(), 8u);
  EXPECT_EQ(catalog->GetAchievementsCatalogItems().size(), 3u);
}

TEST_F(SessionAndCatalogTest, AServiceMadeAfterTheLoginLoadsAtOnce) {
  StartServices();
  authentication->Authenticate({});
  Frames(3);
  // This service subscribes after the login was announced, so it has to notice by itself that a
  // session exists.
  CatalogService late(*bus, *backend, *authentication);
  Frames(1);
  EXPECT_EQ(late.CatalogItems().size(), catalog->CatalogItems().size());
}

}  // namespace
