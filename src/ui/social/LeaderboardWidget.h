// LeaderboardWidget: one row of the leaderboard tab: rank, avatar, name and
// "Lvl. N". The player's own row is highlighted (`background`). In the
// friends' list a tap on a friend's row (SelectFriend) toggles its delete
// button, and the row shakes while the button shows; DeleteFriend removes
// the friend on the backend and, once done, reloads the leaderboard
// (BackendSignals.ReloadLeaderboard); a failure opens the no-connection
// pop-up with FRIENDS.
//
// Template fields: `starContainer` (its children's Toggles are the stars),
// `playerName`, `level`, `position` (Texts), `avatar`, `background`
// (Images), `deleteFriendButton`, `selectFriendButton` (Buttons).
#pragma once

#include <memory>
#include <string>

#include "backend/LeaderboardEntry.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

class IAssetProvider;
class IBackendClient;
class ICatalogService;
class ISignalBus;

class LeaderboardWidget final : public engine::Component {
 public:
  static constexpr double ShakeSeconds = 1.0;
  static constexpr float ShakeStrength = 1.5f;
  static constexpr int ShakeVibrato = 10;
  static constexpr float ShakeRandomness = 90.0f;
  // Longer names (a player id stands for a missing name) get a smaller
  // font, so they keep clear of the level.
  static constexpr size_t FullSizeCharacters = 12;
  static constexpr float SmallestFontSize = 26.0f;

  engine::SceneObject* starContainer = nullptr;
  engine::Text* playerName = nullptr;
  engine::Image* avatar = nullptr;
  engine::Text* level = nullptr;
  engine::Text* position = nullptr;
  engine::Image* background = nullptr;
  engine::Button* deleteFriendButton = nullptr;
  engine::Button* selectFriendButton = nullptr;

  // `own` marks the player's own row; `friendsList` the friends' list.
  void Setup(const LeaderboardEntry& entry, bool own, bool friendsList);
  void SelectFriend();
  void DeleteFriend();

  const std::string& PlayerId() const { return playerId_; }
  bool IsOwn() const { return own_; }
  bool DeleteShown() const;

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void OnDestroy() override;

 private:
  void ShowStars(int value);
  void ShowName(const std::string& name);

  IAssetProvider* assets_ = nullptr;
  IBackendClient* backend_ = nullptr;
  ICatalogService* catalog_ = nullptr;
  ISignalBus* signalBus_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  engine::RoutineHandle pictureLoad_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string playerId_;
  bool own_ = false;
  float nameFontSize_ = 0.0f;  // as authored
};
