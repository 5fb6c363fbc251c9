/*
 * Keeps the airport tab in step with the player data, the balances and the clock. Show sets the
 * pictures, the account progress and the badges, and runs at Awake if player data is already there
 * and on each player data update. A balance change or a passing second alters only what the player
 * can claim or buy, so those go through ShowAttention alone. HasSomethingFor makes the decision
 * for each building.
 */
#include "ui/airport/AirportUIPresenter.h"

#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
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
  inventory_ = &container.Resolve<IInventoryService>();
  catalog_ = &container.Resolve<ICatalogService>();
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
  clock_ = &container.Resolve<engine::IUtcClock>();
}

void AirportUIPresenter::Awake() {
  // Inject resolves all the services together, so this one check stands for the rest.
  if (!signalBus_) return;
  playerDataConnection_ = signalBus_->Connect(this, &AirportUIPresenter::OnPlayerDataUpdateResult);
  // The signal's content is ignored: HasSomethingFor reads the balances from the inventory.
  currencyConnection_ = signalBus_->Connect<BackendSignals::CurrencyUpdate>([this](const auto&) {
    if (const PlayerData* data = playerData_->PlayerData()) ShowAttention(*data);
  });
  if (const PlayerData* data = playerData_->PlayerData()) Show(*data);
  lookAgain_ = routineRunner_->StartRoutine(LookAgainEverySecond());
}

// The routine loops without end and uses this object, so it has to be stopped here.
void AirportUIPresenter::OnDestroy() { lookAgain_.Stop(); }

engine::Routine AirportUIPresenter::LookAgainEverySecond() {
  for (;;) {
    // A claim falls due merely by time passing, with no signal here to report it, hence the
    // polling. The wait comes first because Awake has just shown the badges.
    co_await engine::WaitSeconds{1.0};
    if (const PlayerData* data = playerData_->PlayerData()) ShowAttention(*data);
  }
}

bool AirportUIPresenter::HasSomethingFor(const PlayerData& data, AirportBuilding building) const {
  const int level = data.AirportProgress.Level(building);
  const engine::UtcTicks now = clock_->NowTicks();
  // Claims exist from level 1, and one is due at the very tick its timer names.
  if (building == AirportBuilding::COFFE_SHOP && level > 0 && now >= data.CoffeShopTimer) return true;
  if (building == AirportBuilding::TERMINAL && level > 0 && now >= data.TerminalTimer) return true;
  // The item is named after the level to reach: a coffee shop at level 2 looks for
  // "upgrade_COFFE_SHOP_3". Without such an item there is nothing to buy.
  const CatalogItem* upgrade = catalog_->GetCatalogItembyId(std::string("upgrade_") + AirportBuildingName(building) +
                                                            "_" + std::to_string(level + 1));
  if (!upgrade || !playerData_->HasUpgradeLevelRequirement(building)) return false;
  auto covers = [&](const char* code, CurrencyType currency) {
    auto price = upgrade->VirtualCurrencyPrices.find(code);
    // A currency the item has no price in does not count as covering it; either of the two
    // currencies is enough.
    return price != upgrade->VirtualCurrencyPrices.end() &&
           inventory_->GetCurrencyValue(currency) >= static_cast<int>(price->second);
  };
  return covers("AC", CurrencyType::AirCoin) || covers("GM", CurrencyType::Gem);
}

void AirportUIPresenter::ShowAttention(const PlayerData& data) {
  for (AirportBuildingView* building : buildings) {
    if (building) building->SetAttention(HasSomethingFor(data, building->building));
  }
}

void AirportUIPresenter::OnPlayerDataUpdateResult(const BackendSignals::PlayerDataUpdateResult& signal) {
  Show(signal.PlayerData);
}

void AirportUIPresenter::Show(const PlayerData& data) {
  for (AirportBuildingView* building : buildings) {
    if (building) building->SetLevel(data.AirportProgress.Level(building->building));
  }
  LevelProgress::Show(data, levelText, starsText, progressFill);
  ShowAttention(data);
}

void AirportUIPresenter::OpenAccountLevel() {
  if (signalBus_) signalBus_->Fire(UISignals::ShowAccountLevelPopUp{});
}

void AirportUIPresenter::SelectMapView() {
  if (signalBus_) signalBus_->Fire(MetaGameSignals::MapViewSelected{});
}
