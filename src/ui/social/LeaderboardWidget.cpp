/*
 * Fills one row from a leaderboard entry and handles its two taps. Setup stores the player id that
 * DeleteFriend later sends, and starts the avatar's load on a routine that OnDestroy stops. A
 * successful removal changes nothing in the row itself: it fires the reload signal, and the list
 * is fetched again.
 */
#include "ui/social/LeaderboardWidget.h"

#include <algorithm>

#include "assets/IAssetProvider.h"
#include "backend/IBackendClient.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "services/ICatalogService.h"
#include "signals/BackendSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "ui/social/PictureLoad.h"

void LeaderboardWidget::ReadFields(engine::FieldReader& f) {
  f.Ref("starContainer", starContainer);
  f.Ref("playerName", playerName);
  f.Ref("avatar", avatar);
  f.Ref("level", level);
  f.Ref("position", position);
  f.Ref("background", background);
  f.Ref("deleteFriendButton", deleteFriendButton);
  f.Ref("selectFriendButton", selectFriendButton);
}

void LeaderboardWidget::Inject(engine::Container& container) {
  assets_ = &container.Resolve<IAssetProvider>();
  backend_ = &container.Resolve<IBackendClient>();
  catalog_ = &container.Resolve<ICatalogService>();
  signalBus_ = &container.Resolve<ISignalBus>();
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
}

void LeaderboardWidget::OnDestroy() {
  *alive_ = false;
  pictureLoad_.Stop();
}

void LeaderboardWidget::Setup(const LeaderboardEntry& entry, bool own, bool friendsList) {
  playerId_ = entry.PlayerId;
  own_ = own;
  // A missing and an empty display name are treated alike: the player id is shown.
  const std::string name = entry.DisplayName && !entry.DisplayName->empty() ? *entry.DisplayName : entry.PlayerId;
  // Rows are never of the events kind: the level shows, the stars do not.
  if (starContainer) starContainer->SetActive(false);
  if (level) level->Object().SetActive(true);
  if (background) background->Object().SetActive(own);
  // Selecting leads to the delete button, so it is allowed for other players in the friends' list
  // only.
  if (selectFriendButton) selectFriendButton->SetInteractable(friendsList && !own);
  if (deleteFriendButton) deleteFriendButton->Object().SetActive(false);
  ShowStars(entry.StatValue);
  if (level) level->SetText("Lvl. " + std::to_string(entry.StatValue));
  ShowName(name);
  // Position counts from zero: entry 0 is shown as "1".
  if (position) position->SetText(std::to_string(entry.Position + 1));
  // Without an avatar id, or when it yields no sprite key, no load starts and the image stays as
  // it was.
  if (avatar && catalog_ && assets_ && routineRunner_ && entry.AvatarUrl) {
    const std::string sprite = PictureLoad::AvatarSprite(*catalog_, *entry.AvatarUrl);
    if (!sprite.empty())
      pictureLoad_ = routineRunner_->StartRoutine(PictureLoad::Into(&Object(), avatar, assets_, sprite));
  }
}

// Switches all stars off, then the first `value` on. The clamp keeps the index in range: with five
// stars, 7 lights five and -1 lights none.
void LeaderboardWidget::ShowStars(int value) {
  if (!starContainer) return;
  std::vector<engine::Toggle*> stars;
  for (engine::SceneObject* child : starContainer->Children()) {
    if (auto* toggle = child->GetComponent<engine::Toggle>()) stars.push_back(toggle);
  }
  for (auto* star : stars) star->SetIsOn(false, false);
  const int on = std::clamp(value, 0, static_cast<int>(stars.size()));
  for (int i = 0; i < on; ++i) stars[static_cast<size_t>(i)]->SetIsOn(true, false);
}

void LeaderboardWidget::ShowName(const std::string& name) {
  if (!playerName) return;
  // Taken once, before the first change, so a repeated Setup scales from the authored size and not
  // from one already reduced.
  if (nameFontSize_ <= 0.0f) nameFontSize_ = playerName->fontSize;
  // Counts UTF-8 characters, not bytes, by skipping continuation bytes (10xxxxxx): "Zoë" is four
  // bytes but counts as 3.
  const size_t characters = static_cast<size_t>(
      std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
  // The size shrinks in proportion to the length, down to a floor. With an authored size of 40, 16
  // characters give 40 * 12 / 16 = 30, while 24 would give 20 and are raised to 26.
  playerName->fontSize = characters <= FullSizeCharacters
                             ? nameFontSize_
                             : std::max(SmallestFontSize, nameFontSize_ * static_cast<float>(FullSizeCharacters) /
                                                              static_cast<float>(characters));
  playerName->SetText(name);
}

bool LeaderboardWidget::DeleteShown() const { return deleteFriendButton && deleteFriendButton->Object().ActiveSelf(); }

void LeaderboardWidget::SelectFriend() {
  if (!deleteFriendButton) return;
  auto& tweens = GetEngine().Tweens();
  // The button's active flag is the only record of whether the row is selected, so hiding it
  // elsewhere also resets this toggle.
  if (DeleteShown()) {
    deleteFriendButton->Object().SetActive(false);
    tweens.Complete(&Object());
    return;
  }
  deleteFriendButton->Object().SetActive(true);
  tweens
      .ShakePosition(Object(), ShakeSeconds, {ShakeStrength, ShakeStrength, 0.0f}, ShakeVibrato, ShakeRandomness, true)
      ->SetEase(engine::Ease::OutExpo)
      .SetLoops(engine::Tween::InfiniteLoops);
}

void LeaderboardWidget::DeleteFriend() {
  if (!backend_ || playerId_.empty()) return;
  // Blocks a second request for the same friend while this one runs; only a failure makes the
  // button usable again.
  if (deleteFriendButton) deleteFriendButton->SetInteractable(false);
  // The callbacks capture the bus by itself, since the row may be destroyed before the answer
  // comes and the signals must still be fired.
  ISignalBus* bus = signalBus_;
  backend_->RemoveFriend(
      RemoveFriendRequest{playerId_}, [bus](const EmptyResult&) { bus->Fire(BackendSignals::ReloadLeaderboard{}); },
      [bus, alive = alive_, button = deleteFriendButton](const BackendError& error) {
        // Only the button depends on the row being alive; the failure is announced either way.
        if (*alive && button) button->SetInteractable(true);
        bus->Fire(UISignals::ShowNoConnectionSignal(ConnectionErrorType::FRIENDS, error));
      });
}
