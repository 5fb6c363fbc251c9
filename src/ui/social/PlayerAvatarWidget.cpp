/*
 * Shows the account level and its progress, first from the data already held and then from each
 * update signal. Both ways end in Show, which sets the text and the bar.
 */
#include "ui/social/PlayerAvatarWidget.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "services/IPlayerDataService.h"
#include "signals/BackendSignals.h"
#include "signals/ISignalBus.h"

void PlayerAvatarWidget::ReadFields(engine::FieldReader& f) {
  f.Ref("progressBar", progressBar);
  f.Ref("playerLevel", playerLevel);
}

void PlayerAvatarWidget::Inject(engine::Container& container) {
  playerData_ = &container.Resolve<IPlayerDataService>();
  signalBus_ = &container.Resolve<ISignalBus>();
}

void PlayerAvatarWidget::Start() {
  if (!playerData_) return;
  // The level follows the player's progress while the widget shows.
  updates_ = signalBus_->Connect<BackendSignals::PlayerDataUpdateResult>(
      [this](const BackendSignals::PlayerDataUpdateResult& signal) { Show(signal.PlayerData); });
  // The data may still be null here; the template's look then stays until a signal brings some.
  if (const ::PlayerData* data = playerData_->PlayerData()) Show(*data);
}

void PlayerAvatarWidget::OnDestroy() { updates_.Disconnect(); }

void PlayerAvatarWidget::Show(const ::PlayerData& data) {
  if (playerLevel) playerLevel->SetText(std::to_string(data.PlayerLevel()));
  // The bar is sized by its anchor: 0.25 puts the right edge at a quarter of the parent's width.
  // The clamp keeps a value such as 1.2 from running past the end.
  if (progressBar && progressBar->Rect()) {
    progressBar->Rect()->anchorMax.x = std::clamp(data.PlayerLevelProgress(), 0.0f, 1.0f);
  }
}
