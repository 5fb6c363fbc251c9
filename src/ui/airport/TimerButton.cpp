/*
 * Turns a stored building timer into a button face and pays the reward when it is pressed. Refresh
 * only displays, while Claim tests the timer again through IsDue before acting. Rewards arrive
 * later through callbacks, which check a shared flag before they touch the component, and end in
 * ShowReward.
 */
#include "ui/airport/TimerButton.h"

#include <cstdio>

#include "assets/IAssetProvider.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/device/ILocalization.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/util/Random.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "services/ItemCustomData.h"
#include "signals/ISignalBus.h"
#include "ui/KMConverter.h"
#include "ui/SpriteLoading.h"
#include "ui/airport/AirportBuildingNames.h"
#include "ui/airport/RewardFlyUp.h"

// Whole seconds, rounded down, with a negative time shown as zero. 68709 s gives 68709 / 3600 = 19
// hours, 1145 % 60 = 5 minutes and 9 seconds: "019:05:09". Hours are not wrapped into days.
std::string TimerButton::FormatTimeLeft(engine::UtcTicks left) {
  const long long seconds = left > 0 ? left / engine::TicksPerSecond : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%03lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

void TimerButton::ReadFields(engine::FieldReader& fields) {
  std::string name;
  if (fields.Read("building", name)) {
    // An unknown name leaves the default building in place.
    if (auto parsed = AirportBuildingNames::FromEnumName(name)) building = *parsed;
  }
  fields.Ref("button", button);
  fields.Ref("label", label);
  fields.Ref("clockIcon", clockIcon);
  fields.Ref("burst", burst);
  fields.Ref("effects", effects);
  fields.Asset("coinsSprite", coinsSprite);
}

void TimerButton::Inject(engine::Container& container) {
  playerData_ = &container.Resolve<IPlayerDataService>();
  inventory_ = &container.Resolve<IInventoryService>();
  assets_ = &container.Resolve<IAssetProvider>();
  signalBus_ = &container.Resolve<ISignalBus>();
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
  clock_ = &container.Resolve<engine::IUtcClock>();
  localization_ = &container.Resolve<engine::ILocalization>();
  random_ = &container.Resolve<engine::Engine>().GetRandom();
}

void TimerButton::Awake() {
  if (!button) button = Object().GetComponent<engine::Button>();
  if (!effects) effects = &Object();
}

void TimerButton::OnEnable() {
  Refresh();
  // Tick waits before its first refresh, so the face is set separately above.
  if (routineRunner_) ticking_ = routineRunner_->StartRoutine(Tick());
}

void TimerButton::OnDisable() { ticking_.Stop(); }

void TimerButton::OnDestroy() {
  *alive_ = false;
  ticking_.Stop();
  pictureLoad_.Stop();
}

engine::Routine TimerButton::Tick() {
  for (;;) {
    co_await engine::WaitSeconds{1.0};
    Refresh();
  }
}

// Empty until player data exists. Any building other than the terminal reads the coffee shop's
// timer.
std::optional<engine::UtcTicks> TimerButton::Timer() const {
  const PlayerData* data = playerData_ ? playerData_->PlayerData() : nullptr;
  if (!data) return std::nullopt;
  return building == AirportBuilding::TERMINAL ? data->TerminalTimer : data->CoffeShopTimer;
}

// A missing timer or clock counts as not due, so Claim can rely on player data being there.
bool TimerButton::IsDue() const {
  const auto timer = Timer();
  return timer && clock_ && clock_->NowTicks() >= *timer;
}

void TimerButton::Refresh() {
  const auto timer = Timer();
  const bool due = IsDue();
  if (button) button->SetInteractable(due);
  if (clockIcon) clockIcon->SetActive(!due);
  if (!label) return;
  if (due) {
    label->SetText(localization_ ? localization_->Translate(ClaimTerm) : ClaimTerm);
  } else {
    // Without a timer this shows "000:00:00" on an unusable button.
    label->SetText(FormatTimeLeft(timer && clock_ ? *timer - clock_->NowTicks() : 0));
  }
}

void TimerButton::Claim() {
  if (!IsDue()) {
    Refresh();
    return;
  }
  if (button) button->SetInteractable(false);
  std::weak_ptr<bool> alive = alive_;
  if (building == AirportBuilding::COFFE_SHOP) {
    playerData_->SetNextCoffeShopTimer(true);
    const int base = playerData_->GetCoffeShopRewardAmmount();
    // The upper bound is exclusive: a base of 100 pays 100 to 199. A base of zero or less skips
    // the draw and claims 0.
    const int amount = base > 0 ? random_->RangeInt(base, 2 * base) : 0;
    // Both tests are needed: the lock fails once the component is freed, and the flag is already
    // false between OnDestroy and that moment.
    inventory_->ClaimCoffeeShopCoins(amount, [this, alive, amount] {
      if (auto live = alive.lock(); live && *live) ShowReward(coinsSprite, amount);
    });
  } else {
    playerData_->SetNextTerminalTimer(true);
    inventory_->GrantRandomItem([this, alive](const CatalogItem& item) {
      auto live = alive.lock();
      if (!live || !*live) return;
      // The item's picture must load before the fly-up can start. The inner callback uses this
      // without a check of its own, so it depends on OnDestroy stopping pictureLoad_.
      pictureLoad_ = routineRunner_->StartRoutine(
          SpriteLoading::Load(*assets_, ItemCustomData::Of(item).sprite,
                              [this](engine::SpriteRef picture) { ShowReward(std::move(picture), 1); }));
    });
  }
  // Runs before a late reward answer and shows the restarted timer's countdown.
  Refresh();
}

void TimerButton::ShowReward(engine::SpriteRef picture, int quantity) {
  flyUp_ = RewardFlyUp::Play(*effects, Object(), std::move(picture), KMConverter::Convert(quantity), signalBus_, burst);
}
