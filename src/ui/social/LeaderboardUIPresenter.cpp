/*
 * Turns the toggles' state into one fetch, and its answer into row objects. Awake, a toggle change
 * and the reload signal all go through Refresh, which numbers each request, and ShowRows rebuilds
 * the list only for the newest number. Both restart the one scroll routine held in scroll_.
 */
#include "ui/social/LeaderboardUIPresenter.h"

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/render/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "services/ILeaderboardService.h"
#include "services/IPlayerDataService.h"
#include "signals/BackendSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "ui/social/LeaderboardWidget.h"

void LeaderboardUIPresenter::ReadFields(engine::FieldReader& f) {
  f.Ref("globalToggle", globalToggle);
  f.Ref("friendsToggle", friendsToggle);
  f.Ref("eventsToggle", eventsToggle);
  f.Ref("content", content);
  f.Ref("scrollRect", scrollRect);
  f.Asset("leaderboardWidget", leaderboardWidget);
  f.Ref("addFriendButton", addFriendButton);
  f.Ref("emptyHint", emptyHint);
}

void LeaderboardUIPresenter::Inject(engine::Container& container) {
  container_ = &container;
  leaderboard_ = &container.Resolve<ILeaderboardService>();
  playerData_ = &container.Resolve<IPlayerDataService>();
  signalBus_ = &container.Resolve<ISignalBus>();
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
}

void LeaderboardUIPresenter::Awake() {
  if (addFriendButton) addFriendButton->Object().SetActive(false);
  // Without Inject the service pointers are null, and everything below uses them unchecked.
  if (!leaderboard_) return;  // not made by the game
  reload_ = signalBus_->Connect<BackendSignals::ReloadLeaderboard>(
      [this](const BackendSignals::ReloadLeaderboard&) { Refresh(); });
  Refresh();
}

void LeaderboardUIPresenter::OnDestroy() {
  *alive_ = false;
  // A fetch still under way cannot be called back, so it finds the flag cleared instead; the
  // signal and the scroll are ended here.
  reload_.Disconnect();
  scroll_.Stop();
}

void LeaderboardUIPresenter::ListChange(bool) {
  if (leaderboard_) Refresh();
}

void LeaderboardUIPresenter::Refresh() {
  const int request = ++request_;
  // The outer lambda fixes which list was asked for, and the inner one is the callback. Because
  // friendsList travels with the request, the rows are built for the list that was fetched,
  // whatever the toggles say by then.
  auto answer = [this, request, alive = alive_](bool friendsList) {
    return [this, request, alive, friendsList](const std::vector<LeaderboardEntry>& entries) {
      // The flag is read first, as request_ is itself a member. If request 3 answers after request
      // 4 was made, 3 differs from request_ and its entries are dropped.
      if (!*alive || request != request_) return;
      ShowRows(entries, friendsList);
    };
  };
  if (globalToggle && globalToggle->IsOn()) {
    leaderboard_->GetLeaderboardAroundPlayer(answer(false));
  } else if (friendsToggle && friendsToggle->IsOn()) {
    if (addFriendButton) addFriendButton->Object().SetActive(true);
    leaderboard_->GetFriendLeaderboardAroundPlayer(answer(true));
  } else if (eventsToggle && eventsToggle->IsOn()) {
    // No fetch is made here, so the rows go at once. The number was already raised above, so a
    // late answer for another list cannot fill them in again.
    ClearRows();
    ShowEmptyHint(EventsEmptyTerm);
  }
  scroll_.Stop();
  scroll_ = routineRunner_->StartRoutine(ScrollToMiddle());
}

void LeaderboardUIPresenter::ClearRows() {
  // These are raw pointers into the row objects, so they are dropped before the objects are
  // destroyed.
  rows_.clear();
  if (content) {
    // Walks a copy, so that a change to the parent's children during Destroy cannot upset the
    // loop.
    const std::vector<engine::SceneObject*> old = content->Children();
    for (engine::SceneObject* child : old) child->Destroy();
  }
}

void LeaderboardUIPresenter::ShowEmptyHint(const char* term) {
  if (!emptyHint) return;
  emptyHint->SetActive(term != nullptr);
  if (auto* text = emptyHint->GetComponent<engine::Text>(); text && term) text->SetTerm(term);
}

void LeaderboardUIPresenter::ShowRows(const std::vector<LeaderboardEntry>& entries, bool friendsList) {
  ClearRows();
  if (!content || !leaderboardWidget) return;
  for (const LeaderboardEntry& entry : entries) {
    engine::SceneObject& copy = leaderboardWidget->Instantiate(GetScene(), content, container_);
    auto* row = copy.GetComponent<LeaderboardWidget>();
    if (!row) {
      engine::Log::Error("The leaderboard's row template has no LeaderboardWidget");
      continue;
    }
    row->Setup(entry, entry.PlayerId == playerData_->PlayerId(), friendsList);
    rows_.push_back(row);
  }
  // Counts the rows made, not the entries received: if no copy had a LeaderboardWidget, the hint
  // shows as well.
  ShowEmptyHint(rows_.empty() ? EmptyTerm : nullptr);
  scroll_.Stop();
  scroll_ = routineRunner_->StartRoutine(ScrollToMiddle());
}

// Waits for the end of the frame, then tweens from the current position to 0.5. The object is
// fetched before the wait because the component may be gone after it, so IsDestroyed is asked
// before any member is read.
engine::Routine LeaderboardUIPresenter::ScrollToMiddle() {
  engine::SceneObject* root = &Object();
  co_await engine::EndOfFrame{};
  if (root->IsDestroyed() || !content || !scrollRect) co_return;
  // Lays out the new rows first, so the position read next belongs to the list as it now is.
  engine::ForceLayout(*content);
  const float from = scrollRect->NormalizedPosition().y;
  engine::ScrollRect* view = scrollRect;
  GetEngine().Tweens().Float(
      from, 0.5f, ScrollSeconds,
      [view](float y) {
        // Only y is tweened; x is read afresh at each step, so a sideways position is kept.
        view->SetNormalizedPosition({view->NormalizedPosition().x, y});
      },
      root);
}

void LeaderboardUIPresenter::AddFriend() {
  if (signalBus_) signalBus_->Fire(UISignals::ShowAddFriendPopUp{});
}
