#include "ui/airport/AirportUIPresenter.h"

#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "services/IPlayerDataService.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "signals/UISignals.h"
#include "ui/airport/AirportBuildingView.h"
#include "ui/airport/LevelProgress.h"

void AirportUIPresenter::ReadFields(engine::FieldReader& fields) {
  fields.RefList("buildings", buildings);
  fields.Ref("levelText", levelText);
  fields.Ref("starsText", starsText);
  fields.Ref("progressFill", progressFill);
}

void AirportUIPresenter::Inject(engine::Container& container) {
  signalBus_ = &container.Resolve<ISignalBus>();
  playerData_ = &container.Resolve<IPlayerDataService>();
}

void AirportUIPresenter::Awake() {
  if (!signalBus_) return;
  playerDataConnection_ = signalBus_->Connect(this, &AirportUIPresenter::OnPlayerDataUpdateResult);
  if (const PlayerData* data = playerData_->PlayerData()) Show(*data);
}

void AirportUIPresenter::OnPlayerDataUpdateResult(const BackendSignals::PlayerDataUpdateResult& signal) {
  Show(signal.PlayerData);
}

void AirportUIPresenter::Show(const PlayerData& data) {
  for (AirportBuildingView* building : buildings) {
    if (building) building->SetLevel(data.AirportProgress.Level(building->building));
  }
  LevelProgress::Show(data, levelText, starsText, progressFill);
}

void AirportUIPresenter::OpenAccountLevel() {
  if (signalBus_) signalBus_->Fire(UISignals::ShowAccountLevelPopUp{});
}

void AirportUIPresenter::SelectMapView() {
  if (signalBus_) signalBus_->Fire(MetaGameSignals::MapViewSelected{});
}
