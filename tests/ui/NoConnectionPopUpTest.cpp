// The no-connection pop-up on its real template, served by the pop-up
// manager, against the embedded backend: what it shows with and without a
// backend error, and what its refresh button repeats for each kind of
// failed request, tapped as a player taps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "backend/EmbeddedBackend.h"
#include "engine/log/Log.h"
#include "engine/signals/SignalBus.h"
#include "services/IAuthenticationService.h"
#include "services/IPlayerDataService.h"
#include "signals/Signals.h"
#include "ui/popups/NoConnectionPopUp.h"

namespace {

using Names = std::set<std::string>;

// The signals that tell which request a refresh repeated.
const Names Retries{"BackendSignals.PlayerAuthenticated", "BackendSignals.PlayerDataUpdateResult",
                    "BackendSignals.InventoryUpdateResult", "BackendSignals.ItemCatalogLoaded"};

class NoConnectionPopUpTest : public uitest::DialogFixture {
 protected:
  NoConnectionPopUpTest() {
    journal_ = Resolve<engine::SignalBus>().Fired().Connect([this](const std::string& name) {
      if (Retries.contains(name)) retried.insert(name);
    });
  }

  NoConnectionPopUp& Show(ConnectionErrorType type, const BackendError& error) {
    Bus().Fire(UISignals::ShowNoConnectionSignal(type, error));
    auto* popUp = Front<NoConnectionPopUp>();
    EXPECT_NE(popUp, nullptr);
    return *popUp;
  }
  // Taps refresh and lets the backend answer whatever it was asked.
  void Refresh(NoConnectionPopUp& popUp) {
    retried.clear();
    Tap(popUp.RefreshButton()->Object());
    Frames(10);
  }
  EmbeddedBackend& Backend() { return dynamic_cast<EmbeddedBackend&>(Resolve<IBackendClient>()); }

  static BackendError Unreachable() {
    return BackendError::Make(BackendErrorCode::ServiceUnavailable, "the backend is offline (offline setting)");
  }

  Names retried;

 private:
  engine::ScopedConnection journal_;
};

struct RefreshCase {
  const char* name;
  ConnectionErrorType type;
  bool withBackendError;
  Names retries;  // what the refresh repeated, seen by the signals of its answers
  bool closes;
};

TEST_F(NoConnectionPopUpTest, RefreshRepeatsTheFailedKindOfRequest) {
  const RefreshCase cases[] = {
      // A login brings the catalogue and the player's data along.
      {"authentication",
       ConnectionErrorType::AUTHENTICATION,
       true,
       {"BackendSignals.PlayerAuthenticated", "BackendSignals.ItemCatalogLoaded",
        "BackendSignals.PlayerDataUpdateResult"},
       true},
      {"shop", ConnectionErrorType::SHOP, true, {}, true},
      {"ad", ConnectionErrorType::AD, true, {}, true},
      {"inventory", ConnectionErrorType::INVENTORY, true, {"BackendSignals.InventoryUpdateResult"}, true},
      {"catalog", ConnectionErrorType::CATALOG, true, {"BackendSignals.ItemCatalogLoaded"}, true},
      {"friends", ConnectionErrorType::FRIENDS, true, {}, false},
      // Without the backend's record the kind is not taken: it logs in.
      {"friends without an error",
       ConnectionErrorType::FRIENDS,
       false,
       {"BackendSignals.PlayerAuthenticated", "BackendSignals.ItemCatalogLoaded",
        "BackendSignals.PlayerDataUpdateResult"},
       true},
  };
  LogIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NoConnectionPopUp& popUp = Show(c.type, c.withBackendError ? Unreachable() : BackendError{});
    EXPECT_EQ(popUp.ErrorMessage()->GetText(),
              c.withBackendError ? "the backend is offline (offline setting)" : "Something bad happened");
    EXPECT_EQ(popUp.Error(), c.withBackendError ? c.type : ConnectionErrorType::AUTHENTICATION);
    // The close control is the way out only where refresh does not close.
    EXPECT_EQ(popUp.CloseButton()->ActiveSelf(), !c.closes);
    EXPECT_EQ(Manager().PopUpCount(), 1);

    Refresh(popUp);
    EXPECT_EQ(retried, c.retries);
    EXPECT_EQ(popUp.IsClosing(), c.closes);
    EXPECT_EQ(Manager().PopUpCount(), c.closes ? 0 : 1);
    if (!c.closes) {
      Tap(*popUp.CloseButton());
      EXPECT_TRUE(popUp.IsClosing());
    }
    Seconds(0.3);
    EXPECT_EQ(CountOf<NoConnectionPopUp>(), 0);
  }
}

// A profile refresh with the player's data there uploads it: a reload
// afterwards brings back what was changed on the device.
TEST_F(NoConnectionPopUpTest, ProfileRefreshUploadsThePlayersData) {
  LogIn();
  auto& service = Resolve<IPlayerDataService>();
  service.PlayerData()->ItemsConsumed = 7;  // the stars are the backend's, so a count the device keeps
  Refresh(Show(ConnectionErrorType::PROFILE, Unreachable()));
  EXPECT_EQ(retried, Names{"BackendSignals.PlayerDataUpdateResult"});
  service.PlayerData()->ItemsConsumed = 0;
  service.LoadPlayerData();
  Frames(5);
  EXPECT_EQ(service.PlayerData()->ItemsConsumed, 7);
}

// The login went through but the data did not come: the refresh loads the
// profile and the user data, not the title data (the voucher of the title
// data stays unknown; a login would have brought it).
TEST_F(NoConnectionPopUpTest, ProfileRefreshBeforeAnyPlayerDataLoadsTheProfileNotTheTitleData) {
  engine::CapturingLogSink quiet;
  auto& service = Resolve<IPlayerDataService>();
  Resolve<IAuthenticationService>().Authenticate({});
  Backend().SetOffline(true);  // the login was asked for before: only what follows it fails
  ASSERT_TRUE(FramesUntil([&] { return CountOf<NoConnectionPopUp>() >= 3; }, 10))
      << "the catalogue, the title data and the profile fail";
  ASSERT_EQ(service.PlayerData(), nullptr);
  Backend().SetOffline(false);

  NoConnectionPopUp* profile = Front<NoConnectionPopUp>();
  ASSERT_EQ(profile->Error(), ConnectionErrorType::PROFILE);
  Refresh(*profile);
  EXPECT_EQ(retried, Names{"BackendSignals.PlayerDataUpdateResult"});
  EXPECT_NE(service.PlayerData(), nullptr);
  EXPECT_FALSE(service.ActiveVoucher().has_value()) << "the title data was loaded again";

  // For contrast: a login loads the title data.
  Refresh(Show(ConnectionErrorType::AUTHENTICATION, Unreachable()));
  EXPECT_TRUE(service.ActiveVoucher().has_value());
}

}  // namespace
