/*
 * Keeps a local copy of one currency's amount and redraws it when the bus reports a change. Start
 * reads the first amount and launches the optional pulse and countdown, which OnDestroy has to
 * end. Draw and OpenShop both work from the copied value, while the countdown asks the inventory
 * and player data afresh on each pass.
 */
#include "ui/hub/CurrencyValuePresenter.h"

#include <array>
#include <cstdio>
#include <typeindex>
#include <utility>

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/util/UtcClock.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "signals/values/GameStateTypes.h"
#include "ui/KMConverter.h"

namespace {

// The names accepted in the authored "currencyType" field; the spelling must match the templates.
const std::array<std::pair<std::string_view, CurrencyType>, 5> CurrencyNames{{
    {"RealMoney", CurrencyType::RealMoney},
    {"Energy", CurrencyType::Energy},
    {"Gem", CurrencyType::Gem},
    {"AirCoin", CurrencyType::AirCoin},
    {"EnergyAds", CurrencyType::EnergyAds},
}};

// Compares the active state's run-time type with the wanted one. No active state gives false, and
// the null test has to come first because typeid needs a real object here.
bool IsActive(const IGameStateMachine& machine, std::type_index state) {
  const IGameState* active = machine.ActiveState();
  return active != nullptr && std::type_index(typeid(*active)) == state;
}

}  // namespace

void CurrencyValuePresenter::ReadFields(engine::FieldReader& f) {
  f.ReadEnum("currencyType", currencyType, CurrencyNames);
  f.Ref("textValue", textValue);
  f.Ref("addIcon", addIcon);
  f.Ref("timer", timer);
}

void CurrencyValuePresenter::Inject(engine::Container& container) {
  _signalBus = &container.Resolve<ISignalBus>();
  inventoryService = &container.Resolve<IInventoryService>();
  playerDataService = &container.Resolve<IPlayerDataService>();
  gameStateMachine = &container.Resolve<IGameStateMachine>();
  gameStates = &container.Resolve<GameStateTypes>();
  clock = &container.Resolve<engine::IUtcClock>();
  routineRunner = &container.Resolve<engine::IRoutineRunner>();
}

void CurrencyValuePresenter::Start() {
  if (!_signalBus) return;  // not made by the game (no services to work with)
  _signalBus->Subscribe<BackendSignals::CurrencyUpdate>(this, &CurrencyValuePresenter::OnCurrencyUpdate);
  subscribed_ = true;
  // Read once here; afterwards the value changes only in OnCurrencyUpdate.
  value = inventoryService->GetCurrencyValue(currencyType);
  Draw();
  if (currencyType == CurrencyType::Energy) StartAttentionAnimation();
  if (timer) countdown_ = routineRunner->StartRoutine(Countdown());
}

void CurrencyValuePresenter::OnDestroy() {
  // Start may have returned early or never run, and then there is no subscription and perhaps no
  // bus.
  if (subscribed_) {
    _signalBus->TryUnsubscribe<BackendSignals::CurrencyUpdate>(this, &CurrencyValuePresenter::OnCurrencyUpdate);
  }
  countdown_.Stop();
  // The pulse loops without end, so it would not finish by itself.
  if (attention_) attention_->Kill();
}

void CurrencyValuePresenter::OnCurrencyUpdate(const BackendSignals::CurrencyUpdate& signal) {
  if (signal.Type != currencyType) return;
  value = signal.Value;
  Draw();
}

void CurrencyValuePresenter::Draw() {
  if (currencyType == CurrencyType::Energy) {
    // The maximum is asked for on each draw, so a changed limit appears with the next redraw.
    if (textValue) textValue->SetText(std::to_string(value) + "/" + std::to_string(inventoryService->GetMaxEnergy()));
    if (addIcon) {
      // Out of energy with adverts left: the hint points at the energy
      // pop-up, except in a level, where that pop-up is not offered.
      const bool inLevel = IsActive(*gameStateMachine, gameStates->coreGameSwapState) ||
                           IsActive(*gameStateMachine, gameStates->coreGameSimulationState);
      // All three conditions must hold: at 0 energy with 2 adverts the hint shows in the hub but
      // not during a level, and at 1 energy it is hidden everywhere.
      addIcon->SetActive(value == 0 && inventoryService->GetCurrencyValue(CurrencyType::EnergyAds) > 0 && !inLevel);
    }
    return;
  }
  if (textValue) textValue->SetText(KMConverter::Convert(value));
}

// Runs from the start for the energy counter whether or not the hint is visible; Draw alone
// decides visibility. One cycle is a 0.5 s punch and a 5 s pause, so the icon pulses every 5.5 s.
void CurrencyValuePresenter::StartAttentionAnimation() {
  if (!addIcon) return;
  auto& tweens = GetEngine().Tweens();
  attention_ = tweens.NewSequence();
  attention_->Append(tweens.PunchScale(*addIcon, {0.2f, 0.2f, 0.2f}, 0.5, 10, 1.0f));
  attention_->AppendInterval(5.0);
  attention_->SetLoops(engine::Tween::InfiniteLoops);
}

std::string CurrencyValuePresenter::CountdownText() const {
  if (!inventoryService || !playerDataService || !clock) return "";
  // At or above the maximum there is nothing to wait for, even if the stored timer still lies
  // ahead.
  if (inventoryService->GetCurrencyValue(CurrencyType::Energy) >= inventoryService->GetMaxEnergy()) return "";
  const ::PlayerData* data = playerDataService->PlayerData();
  if (!data) return "";
  const engine::UtcTicks remaining = data->EnergyTimer - clock->NowTicks();
  if (remaining <= 0) return "";
  // Minutes are not wrapped into hours: 125 s left gives "02:05", 3725 s gives "62:05". Parts of a
  // second are dropped, so the last moment before the timer is due reads "00:00".
  const long long minutes = remaining / engine::TicksPerMinute;
  const long long seconds = (remaining % engine::TicksPerMinute) / engine::TicksPerSecond;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
  return text;
}

// Writes the text before the first wait, so the countdown is right as soon as it starts. It uses
// the timer text unchecked: Start launches it only when there is one, and OnDestroy stops it.
engine::Routine CurrencyValuePresenter::Countdown() {
  while (true) {
    timer->SetText(CountdownText());
    co_await engine::WaitSeconds{TimerSeconds};
  }
}

bool CurrencyValuePresenter::InHub() const { return IsActive(*gameStateMachine, gameStates->hubState); }

void CurrencyValuePresenter::OpenShop() {
  if (!_signalBus) return;
  switch (currencyType) {
    case CurrencyType::Energy:
      // With energy left a tap does nothing.
      if (value == 0) _signalBus->Fire(UISignals::ShowEnergyPopUp(nullptr));
      break;
    case CurrencyType::Gem:
    case CurrencyType::AirCoin: {
      const StoreId store = currencyType == CurrencyType::Gem ? StoreId::GemStore : StoreId::AirCoinStore;
      // Inside the hub the shop is a tab, so the request goes to HubMenuPresenter, which opens it
      // at this store. Elsewhere the same store is shown as a pop-up over the current screen.
      if (InHub()) {
        _signalBus->Fire(UISignals::OpenPanel(HubMenuTab::SHOP, store));
      } else {
        _signalBus->Fire(UISignals::ShowShopPopUp(store, false));
      }
      break;
    }
    // Real money and energy adverts have no shop to open from here.
    default:
      break;
  }
}
