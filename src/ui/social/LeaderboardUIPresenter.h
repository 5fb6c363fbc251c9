// LeaderboardUIPresenter: the leaderboard tab. Three toggles choose the
// list: the global leaderboard around the player, the friends' leaderboard
// (which also shows the add-friend button, and keeps it shown after
// switching back) or the events list, which has no source and stays empty.
// Every list change and every BackendSignals.ReloadLeaderboard fetches the
// list again; the rows are replaced when the answer arrives (a failed fetch
// keeps the old rows), and at the end of that frame the list scrolls to its
// middle in 0.5 s.
//
// Making the tab makes the leaderboard service, which from then on keeps the
// player's "level" statistic up to date.
//
// Template fields: `globalToggle`, `friendsToggle`, `eventsToggle` (Toggles,
// bound to "LeaderboardUIPresenter.ListChange"), `content` (the list),
// `scrollRect`, `leaderboardWidget` (the row template), `addFriendButton`
// (bound to "LeaderboardUIPresenter.AddFriend"), `emptyHint` (optional: its
// Text says why the list is empty).
#pragma once

#include <memory>
#include <vector>

#include "backend/LeaderboardEntry.h"
#include "engine/assets/LayoutTemplate.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/util/ScopedConnection.h"

class ILeaderboardService;
class IPlayerDataService;
class ISignalBus;
class LeaderboardWidget;

class LeaderboardUIPresenter final : public engine::Component {
 public:
  static constexpr double ScrollSeconds = 0.5;
  static constexpr const char* EmptyTerm = "leaderboard_empty";
  static constexpr const char* EventsEmptyTerm = "leaderboard_events_empty";

  engine::Toggle* globalToggle = nullptr;
  engine::Toggle* friendsToggle = nullptr;
  engine::Toggle* eventsToggle = nullptr;
  engine::SceneObject* content = nullptr;
  engine::ScrollRect* scrollRect = nullptr;
  std::shared_ptr<const engine::LayoutTemplate> leaderboardWidget;
  engine::Button* addFriendButton = nullptr;
  engine::SceneObject* emptyHint = nullptr;

  // Bound to the three toggles; the value is not read (the toggles are).
  void ListChange(bool on);
  void AddFriend();

  const std::vector<LeaderboardWidget*>& Rows() const { return rows_; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void ShowRows(const std::vector<LeaderboardEntry>& entries, bool friendsList);
  void ClearRows();
  // Null hides the hint.
  void ShowEmptyHint(const char* term);
  engine::Routine ScrollToMiddle();

  ILeaderboardService* leaderboard_ = nullptr;
  IPlayerDataService* playerData_ = nullptr;
  ISignalBus* signalBus_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  engine::Container* container_ = nullptr;
  engine::ScopedConnection reload_;
  engine::RoutineHandle scroll_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<LeaderboardWidget*> rows_;
  int request_ = 0;  // the newest fetch; older answers are dropped
};
