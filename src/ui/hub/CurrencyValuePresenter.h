// CurrencyValuePresenter: a currency counter (energy, gems or air coins),
// used on the hub and on the other screens. It shows the amount -- energy
// as "3/5" against the maximum, the others in the short number form -- and
// follows BackendSignals.CurrencyUpdate for its currency. An energy counter
// with a timer text counts down to the next energy unit once a second on
// the game clock; its "+" hint pulses while energy is out and adverts for
// energy are left, outside a level. Tapping it (OpenShop, bound to its
// button) opens the matching shop: the hub's shop tab in the hub, the shop
// pop-up elsewhere; the energy counter opens the energy pop-up when empty.
#pragma once

#include <string>

#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "signals/BackendSignals.h"
#include "signals/values/CurrencyType.h"

namespace engine {
class IUtcClock;
class Text;
class SceneObject;
}  // namespace engine
class IGameStateMachine;
class IInventoryService;
class IPlayerDataService;
class ISignalBus;
struct GameStateTypes;

class CurrencyValuePresenter final : public engine::Component {
 public:
  static constexpr double TimerSeconds = 1.0;

  // Authored.
  CurrencyType currencyType = CurrencyType::Energy;
  engine::Text* textValue = nullptr;
  engine::SceneObject* addIcon = nullptr;  // the "+" hint
  engine::Text* timer = nullptr;           // optional: the energy refill countdown

  int Value() const { return value; }
  // The countdown as shown: "mm:ss" to the next energy unit, empty at full
  // energy or when it is due.
  std::string CountdownText() const;

  void OpenShop();

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCurrencyUpdate(const BackendSignals::CurrencyUpdate& signal);
  void Draw();
  void StartAttentionAnimation();
  engine::Routine Countdown();
  bool InHub() const;

  ISignalBus* _signalBus = nullptr;
  IInventoryService* inventoryService = nullptr;
  IPlayerDataService* playerDataService = nullptr;
  IGameStateMachine* gameStateMachine = nullptr;
  const GameStateTypes* gameStates = nullptr;
  const engine::IUtcClock* clock = nullptr;
  engine::IRoutineRunner* routineRunner = nullptr;

  int value = 0;
  bool subscribed_ = false;
  engine::RoutineHandle countdown_;
  engine::SequenceRef attention_;
};
