/*
 * Shows the player's current avatar and, while new avatars are unlocked, a plus that shakes at
 * intervals. Start draws the first state and each player data update draws it again through Show,
 * which stops the running hint before deciding on a new one. Opening the selection clears the
 * unlock mark.
 */
#include "ui/social/AvatarWidget.h"

#include "assets/IAssetProvider.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "services/ICatalogService.h"
#include "services/IPlayerDataService.h"
#include "signals/BackendSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "ui/social/PictureLoad.h"

void AvatarWidget::ReadFields(engine::FieldReader& f) {
  f.Ref("avatarImage", avatarImage);
  f.Ref("plus", plus);
}

void AvatarWidget::Inject(engine::Container& container) {
  assets_ = &container.Resolve<IAssetProvider>();
  catalog_ = &container.Resolve<ICatalogService>();
  playerData_ = &container.Resolve<IPlayerDataService>();
  signalBus_ = &container.Resolve<ISignalBus>();
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
}

void AvatarWidget::Start() {
  if (plus) plus->SetActive(false);
  if (!playerData_) return;  // not made by the game
  updates_ = signalBus_->Connect<BackendSignals::PlayerDataUpdateResult>(
      [this](const BackendSignals::PlayerDataUpdateResult& signal) { Show(&signal.PlayerData); });
  Show(playerData_->PlayerData());
}

void AvatarWidget::OnDestroy() {
  updates_.Disconnect();
  pictureLoad_.Stop();
  hint_.Stop();
}

void AvatarWidget::Show(const ::PlayerData* data) {
  selectedAvatar = playerData_->PlayerAvatar().value_or("");
  hint_.Stop();
  if (plus) {
    // A shake cut short can leave the plus at an odd size, so the tween is ended first and the
    // scale reset after it.
    GetEngine().Tweens().Kill(plus);
    plus->SetLocalScale({1.0f, 1.0f, 1.0f});
    const bool shown = data && data->NewUnlocks;
    plus->SetActive(shown);
    if (shown) hint_ = routineRunner_->StartRoutine(HintLoop());
  }
  const std::string sprite = PictureLoad::AvatarSprite(*catalog_, selectedAvatar);
  if (!sprite.empty() && avatarImage) {
    // The earlier load is stopped so that a slow old picture cannot replace the new one. An avatar
    // without a sprite leaves the present picture and its load alone.
    pictureLoad_.Stop();
    pictureLoad_ = routineRunner_->StartRoutine(PictureLoad::Into(&Object(), avatarImage, assets_, sprite));
  }
}

engine::Routine AvatarWidget::HintLoop() {
  engine::SceneObject* hint = plus;
  for (;;) {
    if (hint->IsDestroyed()) co_return;
    GetEngine().Tweens().ShakeScale(*hint, ShakeSeconds, {1.0f, 1.0f, 1.0f}, 10, 90.0f, true);
    // The wait covers the shake as well as the pause, so one shake ends before the next begins.
    co_await engine::WaitSeconds{ShakeSeconds + PauseSeconds};
  }
}

void AvatarWidget::OpenSelection() {
  if (!playerData_) return;
  signalBus_->Fire(UISignals::AudioSfxSignal(UISignals::AudioSfxSignal::SFX::BUTTON_CLICK));
  if (::PlayerData* data = playerData_->PlayerData(); data && data->NewUnlocks) {
    // Cleared and uploaded before the pop-up opens, so choosing an avatar there finds no mark left
    // and uploads nothing more for it.
    data->NewUnlocks = false;
    playerData_->UploadPlayerData({});
  }
  signalBus_->Fire(UISignals::ShowAvatarSelectionPopUp{});
}
