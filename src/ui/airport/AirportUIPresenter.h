// AirportUIPresenter: the hub's airport tab, a small illustrated airport
// whose five buildings show the picture of their level. Each building opens
// the upgrade pop-up on itself; the account-level badge opens the account
// level screen; the map button opens the level map. The pictures follow the
// player data: taken when the tab is made and again on every
// BackendSignals.PlayerDataUpdateResult. A building with an upgrade the
// player may buy now (the account level and a balance cover it) or a due
// claim shows its attention badge, looked at again on every balance change
// and once a second.
//
// Template fields: `buildings` (AirportBuildingView), `levelText`,
// `starsText` (Texts: the account level, stars toward the next "n/3"),
// `progressFill` (a rectangle whose width follows the progress).
#pragma once

#include <vector>

#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/util/ScopedConnection.h"
#include "engine/util/UtcClock.h"
#include "signals/BackendSignals.h"
#include "signals/values/AirportBuilding.h"

class AirportBuildingView;
class ICatalogService;
class IInventoryService;
class IPlayerDataService;
class ISignalBus;

class AirportUIPresenter final : public engine::Component {
 public:
  void OpenAccountLevel();
  void SelectMapView();
  const std::vector<AirportBuildingView*>& Buildings() const { return buildings; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(const PlayerData& data);
  void ShowAttention(const PlayerData& data);
  bool HasSomethingFor(const PlayerData& data, AirportBuilding building) const;
  engine::Routine LookAgainEverySecond();
  void OnPlayerDataUpdateResult(const BackendSignals::PlayerDataUpdateResult& signal);

  ISignalBus* signalBus_ = nullptr;
  IPlayerDataService* playerData_ = nullptr;
  IInventoryService* inventory_ = nullptr;
  ICatalogService* catalog_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  const engine::IUtcClock* clock_ = nullptr;
  std::vector<AirportBuildingView*> buildings;
  engine::Text* levelText = nullptr;
  engine::Text* starsText = nullptr;
  engine::SceneObject* progressFill = nullptr;
  engine::ScopedConnection playerDataConnection_;
  engine::ScopedConnection currencyConnection_;
  engine::RoutineHandle lookAgain_;
};
