// The leaderboard tab, its friends, the profile card's name and avatar, and
// the add-friend and voucher pop-ups, in the whole game on the embedded
// backend, with other players made as an operator makes them.
#include <gtest/gtest.h>

#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/HubMenuFixture.h"
#include "ui/IPopUpManager.h"
#include "ui/popups/AddFriendPopUIPresenter.h"
#include "ui/popups/RedeemVoucherPopUIPresenter.h"
#include "ui/social/AvatarSelectionUIPresenter.h"
#include "ui/social/AvatarWidget.h"
#include "ui/social/DisplayNameEditor.h"
#include "ui/social/LeaderboardUIPresenter.h"
#include "ui/social/LeaderboardWidget.h"

namespace {

// Tests that need other players keep one order: StartInHub, then MakePlayer, then OpenLeaderboard,
// so the board's load can find the players already stored. The backend answers some frames later,
// so checks on loaded rows wait with FramesUntil.
class SocialScreens : public hubtest::HubMenuFixture {
 protected:
  // Runs operator work on the game's backend file, beside the game.
  template <class Work>
  void Operator(Work work) {
    // Builds a second set of backend rules over the same database file for the length of this
    // call. The work runs at once, so its changes are made when Operator returns, and the rules go
    // out of scope before the storage, content, clock and signer they were given.
    const BackendContent backendContent =
        BackendContent::LoadFromDirectory(std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Backend");
    SqliteBackendStorage storage(data.Path() / "backend.sqlite");
    const engine::SystemUtcClock clock;
    const ReceiptSigner receipts("social-test-receipt-key");
    BackendRules rules(storage, backendContent, clock, receipts);
    work(rules);
  }
  // The id of the player this game runs as, which OperatorMakeFriends takes in the same place as a
  // custom id like "crew-1". Reading with >> drops a trailing newline; a file that cannot be
  // opened gives an empty id.
  std::string DeviceId() {
    std::ifstream in(data.Path() / "device-id");
    std::string id;
    in >> id;
    return id;
  }
  // Stars decide the level the board shows: the tests expect one level for three stars, rounded
  // down, so 14 stars give level 4 and 31 give level 10. A failed ASSERT leaves the lambda only,
  // so the test reports it and runs on.
  void MakePlayer(const std::string& customId, const std::string& name, int stars) {
    Operator([&](BackendRules& rules) {
      ASSERT_TRUE(rules.OperatorCreatePlayer(customId, name).Ok());
      ASSERT_TRUE(rules.OperatorSetStars(customId, stars).Ok());
    });
  }

  // Returns once the hub has settled, which does not promise that the rows have come: callers wait
  // for the row count they expect before they read Rows().
  LeaderboardUIPresenter& OpenLeaderboard() {
    Bus().Fire(UISignals::OpenPanel(HubMenuTab::LEADERBOARD, StoreId::GemStore));
    Settle();
    auto* tab = Root("HubMenu")->FindChild("Panels/LeaderboardTab");
    EXPECT_NE(tab, nullptr);
    return *tab->GetComponent<LeaderboardUIPresenter>();
  }
  // Switches the list as a player would and gives the board five frames to react. Lists that wait
  // for the backend still need FramesUntil afterwards.
  void Choose(engine::Toggle* list) {
    list->SetIsOn(true);
    Frames(5);
  }
  // Finds a row by the exact text it shows, so a player without a display name is found by id.
  // Gives nullptr when no row matches, which the friends test uses to prove that a stranger is
  // absent.
  LeaderboardWidget* RowOf(LeaderboardUIPresenter& board, const std::string& name) {
    for (auto* row : board.Rows()) {
      if (row->playerName->GetText() == name) return row;
    }
    return nullptr;
  }
  // Replaces the whole text in one step. Tests check the confirm button straight after it without
  // running a frame, so the pop-ups have to react to the change at once.
  void Type(engine::InputField& field, const std::string& text) { field.SetText(text); }
};

TEST_F(SocialScreens, TheBoardsShowRanksLevelsAndThePlayersOwnRowHighlighted) {
  StartInHub();
  MakePlayer("crew-1", "Captain", 14);  // level 4
  MakePlayer("crew-2", "Pilot", 31);    // level 10
  auto& board = OpenLeaderboard();
  // Two made players and the game's own player, who is listed even with no stars.
  ASSERT_TRUE(FramesUntil([&] { return board.Rows().size() == 3; }));

  struct Expected {
    std::string name;
    std::string level;
    std::string rank;
    bool own;
  };
  const std::string self = Services<IPlayerDataService>().PlayerId();
  const Expected expected[] = {{"Pilot", "Lvl. 10", "1", false},
                               {"Captain", "Lvl. 4", "2", false},
                               {self, "Lvl. 0", "3", true}};  // no display name: the player id
  // The order is part of the check: most stars first, so 31 comes before 14 and the new player
  // with 0 stars is last.
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].name);
    LeaderboardWidget& row = *board.Rows()[i];
    EXPECT_EQ(row.playerName->GetText(), expected[i].name);
    EXPECT_EQ(row.level->GetText(), expected[i].level);
    EXPECT_EQ(row.position->GetText(), expected[i].rank);
    EXPECT_EQ(row.background->Object().ActiveSelf(), expected[i].own);
    EXPECT_FALSE(row.selectFriendButton->interactable) << "the global list selects nobody";
  }
  // Holds because the friends list has not been opened yet in this test; after a visit to it the
  // button stays visible on the global list too.
  EXPECT_FALSE(board.addFriendButton->Object().ActiveSelf());

  // The events list has no entries here, so the board must drop the three global rows and show its
  // hint instead.
  Choose(board.eventsToggle);
  EXPECT_TRUE(board.Rows().empty());
  EXPECT_TRUE(board.emptyHint->ActiveSelf());
}

TEST_F(SocialScreens, AFriendsRowTogglesItsDeleteButtonAndDeletingReloadsTheBoard) {
  StartInHub();
  MakePlayer("crew-1", "Captain", 14);
  MakePlayer("crew-2", "Pilot", 31);
  // The friendship is made before the board opens, so the friends list has it on its first load.
  // "Pilot" stays a stranger and serves as the counterexample.
  Operator([&](BackendRules& rules) { ASSERT_TRUE(rules.OperatorMakeFriends(DeviceId(), "crew-1").Ok()); });
  auto& board = OpenLeaderboard();
  Choose(board.friendsToggle);
  ASSERT_TRUE(FramesUntil([&] { return board.Rows().size() == 2; }));
  EXPECT_TRUE(board.addFriendButton->Object().ActiveSelf());
  EXPECT_EQ(RowOf(board, "Pilot"), nullptr) << "no stranger among friends";

  // Captain's 14 stars rank above the player's 0, so the own row is the second one.
  LeaderboardWidget* own = board.Rows()[1];
  EXPECT_TRUE(own->IsOwn());
  EXPECT_FALSE(own->selectFriendButton->interactable) << "the player's own row cannot be selected";

  LeaderboardWidget* captain = RowOf(board, "Captain");
  ASSERT_NE(captain, nullptr);
  EXPECT_TRUE(captain->selectFriendButton->interactable);
  // Each call flips the selection: the first shows the delete button and starts the shake, the
  // second must undo both, leaving no tween running on the row.
  captain->SelectFriend();
  EXPECT_TRUE(captain->DeleteShown());
  EXPECT_TRUE(Engine().Tweens().IsTweening(&captain->Object())) << "the row shakes";
  captain->SelectFriend();
  EXPECT_FALSE(captain->DeleteShown());
  EXPECT_FALSE(Engine().Tweens().IsTweening(&captain->Object()));

  // Selects the row a third time, because the second call hid the delete button that is tapped
  // next.
  captain->SelectFriend();
  Tap(captain->deleteFriendButton->Object());
  ASSERT_TRUE(FramesUntil([&] { return board.Rows().size() == 1; })) << "the board reloads without the friend";
  EXPECT_TRUE(board.Rows()[0]->IsOwn());

  Choose(board.globalToggle);
  EXPECT_TRUE(board.addFriendButton->Object().ActiveSelf()) << "once shown the add-friend button stays";
}

TEST_F(SocialScreens, AddingAFriendShowsTheBackendsRefusalAndClosesOnceAdded) {
  StartInHub();
  MakePlayer("crew-1", "Captain", 14);
  auto& board = OpenLeaderboard();
  Choose(board.friendsToggle);
  Tap(board.addFriendButton->Object());
  // Gives the pop-up two frames to open before it is looked up.
  Frames(2);
  auto* popUp = Root("AddFriendPopUp");
  ASSERT_NE(popUp, nullptr);
  auto& presenter = *popUp->GetComponent<AddFriendPopUIPresenter>();
  EXPECT_FALSE(presenter.redeemButton->interactable) << "nothing typed";

  struct Case {
    std::string name;
    std::string message;
  };
  const Case refused[] = {{"Nobody", "no player is called \"Nobody\""},
                          {"captain", "no player is called \"captain\""}};  // found only by the exact name
  // Both refusals run in the same pop-up, so this also shows that a refused name leaves it ready
  // for the next try.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    Type(*presenter.inputField, c.name);
    EXPECT_TRUE(presenter.redeemButton->interactable);
    presenter.Confirm();
    // Checked before any frame runs: Confirm itself has to disable the button, so a second press
    // cannot send the request twice.
    EXPECT_FALSE(presenter.redeemButton->interactable) << "disabled until the answer";
    Frames(3);
    EXPECT_EQ(presenter.messageText->GetText(), c.message);
    EXPECT_TRUE(presenter.messageText->Object().ActiveSelf());
    EXPECT_TRUE(presenter.redeemButton->interactable);
    EXPECT_EQ(Root("AddFriendPopUp"), popUp) << "stays open";
  }

  Type(*presenter.inputField, "Captain");
  presenter.Confirm();
  ASSERT_TRUE(FramesUntil([&] { return Root("AddFriendPopUp") == nullptr; }));
  // The friends list held just the player's own row before, so a second row can come only from a
  // reload after the friend was added.
  ASSERT_TRUE(FramesUntil([&] { return board.Rows().size() == 2; })) << "the board reloaded with the friend";
  EXPECT_NE(RowOf(board, "Captain"), nullptr);
}

TEST_F(SocialScreens, ANameTheBackendRefusesShowsItsMessageAndChangesNothing) {
  StartInHub();
  MakePlayer("crew-1", "Captain", 0);
  OpenLeaderboard();
  auto* editorObject = Root("HubMenu")->FindChild("Panels/LeaderboardTab/Profile/Name");
  ASSERT_NE(editorObject, nullptr);
  auto& editor = *editorObject->GetComponent<DisplayNameEditor>();
  auto& profile = Services<IPlayerDataService>();

  // The trailing space is there to show that the field and the profile end up with the name as the
  // backend stored it, not as it was typed.
  editor.OnEndEdit("Navigator ");
  EXPECT_FALSE(editor.inputField->interactable) << "disabled while the backend answers";
  ASSERT_TRUE(FramesUntil([&] { return !editor.Waiting(); }));
  EXPECT_EQ(profile.DisplayName(), "Navigator") << "as stored, trimmed";
  EXPECT_EQ(editor.inputField->GetText(), "Navigator");
  EXPECT_FALSE(editor.errorText->Object().ActiveSelf());

  struct Case {
    std::string typed;
    std::string message;
  };
  // Names are compared without letter case, so "captain" collides with "Captain", unlike the
  // friend search, which needs the exact case. The next two sit just outside the limits with 2 and
  // 26 characters; the last two hold a control character and bytes that are not valid UTF-8.
  const Case refused[] = {{"captain", "the name is already taken"},
                          {"Jo", "the name must have 3 to 25 characters"},
                          {std::string(26, 'x'), "the name must have 3 to 25 characters"},
                          {"Bad\x01name", "the name holds characters that are not allowed"},
                          {"\xff\xfe name", "the name holds characters that are not allowed"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    editor.OnEndEdit(c.typed);
    ASSERT_TRUE(FramesUntil([&] { return !editor.Waiting(); }));
    EXPECT_EQ(editor.errorText->GetText(), c.message);
    EXPECT_TRUE(editor.errorText->Object().ActiveSelf());
    EXPECT_TRUE(editor.inputField->interactable);
    // A refusal must put the last accepted name back into the field as well, or the player would
    // see a name the profile does not have.
    EXPECT_EQ(profile.DisplayName(), "Navigator");
    EXPECT_EQ(editor.inputField->GetText(), "Navigator");
  }

  // Compared with the stored "Navigator" without letter case this is no change, so the editor must
  // not start waiting or lock its field.
  editor.OnEndEdit("NAVIGATOR");
  EXPECT_FALSE(editor.Waiting()) << "a change of letter case only sends nothing";
  EXPECT_TRUE(editor.inputField->interactable);
}

TEST_F(SocialScreens, TheAvatarSelectionListsUsableAvatarsFirstThenPlaceholdersAndChoosingOneClosesIt) {
  StartInHub();
  // This is the live player data, so the writes below take effect in the game directly. The name
  // hides the fixture's own data member inside this test.
  auto& data = *Services<IPlayerDataService>().PlayerData();
  // Three stars on each of two levels make six, which is account level 2.
  data.UpdateLevelStars(0, 3);
  data.UpdateLevelStars(1, 3);  // account level 2: avatar2 opens
  data.HasLevelUp = false;      // as once the level-up screen has shown
  // Set by hand so that the test can see ChooseAvatar clear it.
  data.NewUnlocks = true;
  Bus().Fire(UISignals::ShowAvatarSelectionPopUp{});
  auto* popUp = Root("AvatarSelectionPopup");
  ASSERT_NE(popUp, nullptr);
  auto& selection = *popUp->GetComponent<AvatarSelectionUIPresenter>();
  ASSERT_TRUE(FramesUntil([&] { return selection.Items().size() == 17; })) << "12 avatars and 5 placeholders";

  const auto items = selection.Items();
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    // Indexes 0 and 1 are usable, 2 to 11 are locked and 12 to 16 are placeholders, which makes
    // the 17 items.
    const auto expected = i < 2    ? AvatarItem::AvatarState::ACTIVE
                          : i < 12 ? AvatarItem::AvatarState::LOCKED
                                   : AvatarItem::AvatarState::UNKNOWN;
    EXPECT_EQ(items[i]->avatarState, expected);
  }
  // Sorted first, because the test does not fix which of the two usable avatars is listed before
  // the other.
  std::vector<std::string> active{items[0]->avatarId, items[1]->avatarId};
  std::sort(active.begin(), active.end());
  EXPECT_EQ(active, (std::vector<std::string>{"avatar1", "avatar2"})) << "owned avatar1, level-opened avatar2";
  EXPECT_EQ(items[2]->avatarId, "avatar3");
  // The first locked avatar names the level it needs, padded to two digits; at level 2 it cannot
  // be pressed.
  EXPECT_EQ(items[2]->requirementText->GetText(), "04");
  EXPECT_FALSE(items[2]->button->interactable);

  // Recording starts before the choice, so the upload it causes is caught even if it is fired
  // inside ChooseAvatar.
  auto& uploads = Record<BackendSignals::PlayerDataUpdateResult>();
  selection.ChooseAvatar("avatar2");
  EXPECT_FALSE(data.NewUnlocks);
  // The mark is cleared within the call, but the avatar changes only after the backend has
  // answered, hence the wait.
  ASSERT_TRUE(FramesUntil([&] { return Services<IPlayerDataService>().PlayerAvatar() == "avatar2"; }));
  EXPECT_TRUE(std::any_of(uploads.begin(), uploads.end(), [](const auto& u) { return u.Update; }))
      << "clearing the mark uploads";
  ASSERT_TRUE(FramesUntil([&] { return Root("AvatarSelectionPopup") == nullptr; }));
}

// A requirement above zero is a level: 5 stays shut at level 4 and opens at 5. With 0 or -1 no
// level helps, not even 30, and one use left is what opens it. The check is static, so no game is
// started.
TEST(AvatarAvailability, ALevelAvatarOpensAtItsLevelAndAnOwnedOneOnlyWhileOwned) {
  struct Case {
    int requirement, level, uses;
    bool available;
  };
  const Case cases[] = {{5, 4, 0, false}, {5, 5, 0, true},  {5, 9, 0, true},  {0, 30, 0, false},
                        {0, 0, 1, true},  {-1, 0, 1, true}, {-1, 3, 0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(AvatarSelectionUIPresenter::IsAvailable(c.requirement, c.level, c.uses), c.available)
        << c.requirement << " at level " << c.level << " with " << c.uses << " uses";
  }
}

TEST_F(SocialScreens, AnUnknownVoucherShowsItsMessageAndGrantsNothing) {
  StartInHub();
  Bus().Fire(UISignals::ShowRedeemVoucherPopUp{});
  auto* popUp = Root("RedeemVoucherPopUp");
  ASSERT_NE(popUp, nullptr);
  auto& voucher = *popUp->GetComponent<RedeemVoucherPopUIPresenter>();
  EXPECT_FALSE(voucher.redeemButton->interactable);
  const int gems = Services<IInventoryService>().GetCurrencyValue(CurrencyType::Gem);

  struct Case {
    std::string code;
    std::string message;
  };
  // The second code is the valid one of the next test in lower case, so it fails for its letter
  // case alone.
  const Case cases[] = {{"NOSUCHCODE", "This voucher code does not exist."},
                        {"welcomeaboard", "This voucher code does not exist."}};  // the voucher's own case only
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Type(*voucher.inputField, c.code);
    voucher.Confirm();
    EXPECT_FALSE(voucher.redeemButton->interactable);
    // The message alone could not mark the second answer, since both cases expect the same text;
    // the button turning usable does.
    ASSERT_TRUE(FramesUntil([&] { return voucher.redeemButton->interactable; })) << "usable again on the answer";
    EXPECT_EQ(voucher.messageText->GetText(), c.message);
  }
  Frames(200);  // past any reload of the wallet
  EXPECT_EQ(Services<IInventoryService>().GetCurrencyValue(CurrencyType::Gem), gems);
  // Emptying the field must disable the button again, although it was usable after the last
  // answer.
  Type(*voucher.inputField, "");
  EXPECT_FALSE(voucher.redeemButton->interactable);
}

// A voucher whose grant fails on the backend reports INVENTORY and answers
// in the pop-up neither way: its button stays disabled until the text
// changes, and the code is still redeemable.
TEST_F(SocialScreens, AVoucherGrantThatFailsLeavesTheButtonDisabledUntilTheTextChanges) {
  StartInHub();
  Bus().Fire(UISignals::ShowRedeemVoucherPopUp{});
  auto& voucher = *Root("RedeemVoucherPopUp")->GetComponent<RedeemVoucherPopUIPresenter>();
  auto& noConnection = Record<UISignals::ShowNoConnectionSignal>();
  // Casting to a reference throws if the game runs on another backend client, so the test fails
  // here instead of going on without an offline switch.
  auto& backend = dynamic_cast<EmbeddedBackend&>(Services<IBackendClient>());
  backend.SetOffline(true);
  Type(*voucher.inputField, "WELCOMEABOARD");
  voucher.Confirm();
  ASSERT_TRUE(FramesUntil([&] { return !noConnection.empty(); }));
  EXPECT_EQ(noConnection[0].Error, ConnectionErrorType::INVENTORY);
  // Leaves time for a late answer, which would enable the button or show a message.
  Frames(5);
  EXPECT_FALSE(voucher.redeemButton->interactable);
  EXPECT_FALSE(voucher.messageText->Object().ActiveSelf());
  EXPECT_TRUE(Services<IPlayerDataService>().PlayerData()->UsedVouchers.empty());

  backend.SetOffline(false);
  // The field already holds the code, so it is changed and changed back: setting the same text
  // again might not count as a change, and the button waits for one.
  Type(*voucher.inputField, "WELCOMEABOARD ");
  Type(*voucher.inputField, "WELCOMEABOARD");
  EXPECT_TRUE(voucher.redeemButton->interactable);
  voucher.Confirm();
  ASSERT_TRUE(FramesUntil([&] { return voucher.messageText->GetText() == "Voucher redeemed!"; }));
}

// The "+" on the player's avatar shows while new avatars are open; the
// avatar's button clears it with an upload and opens the selection.
TEST_F(SocialScreens, TheNewAvatarHintShowsUntilTheSelectionIsOpened) {
  StartInHub();
  OpenLeaderboard();
  auto* widgetObject = Root("HubMenu")->FindChild("Panels/LeaderboardTab/Profile/Avatar");
  ASSERT_NE(widgetObject, nullptr);
  auto& widget = *widgetObject->GetComponent<AvatarWidget>();
  EXPECT_FALSE(widget.plus->ActiveSelf());

  auto& data = *Services<IPlayerDataService>().PlayerData();
  data.NewUnlocks = true;
  // The mark was written straight into the data, so the test fires the update itself to make the
  // widget look at it.
  Bus().Fire(BackendSignals::PlayerDataUpdateResult(data, false));
  EXPECT_TRUE(widget.plus->ActiveSelf());

  // Recording begins after the signal fired by hand, so what it holds comes from the tap.
  auto& uploads = Record<BackendSignals::PlayerDataUpdateResult>();
  Tap(*widgetObject);
  EXPECT_FALSE(data.NewUnlocks);
  EXPECT_TRUE(std::any_of(uploads.begin(), uploads.end(), [](const auto& u) { return u.Update; }));
  EXPECT_FALSE(widget.plus->ActiveSelf()) << "the upload's update hides the hint";
  EXPECT_NE(Root("AvatarSelectionPopup"), nullptr);
}

}  // namespace
