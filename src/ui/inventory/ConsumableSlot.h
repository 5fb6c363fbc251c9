// ConsumableSlot: one of the four loadout slots over the inventory. It shows
// the booster kind the player data holds for slot `index` (its picture and
// a clear button), or a plus sign when the slot is empty.
//
// A tap makes the slot wait for an item: the inventory's items shake, and
// the one the player picks (through the selection pop-up) is stored in the
// slot, in the player data and on the device; a second tap stops waiting.
// Only one slot waits at a time: a slot starts waiting by announcing it
// before it listens, so the slot that waited before hears it and stops.
// The clear button empties the slot.
//
// A slot holding a kind the catalogue no longer lists shows empty and warns.
//
// Template fields: `index`, `plus` (object shown when empty; its Animator's
// "InventoryPlus_Pressed" plays on every tap), `icon` (Image),
// `clearButton` (object with the clear button), `waiting` (shown while the
// slot waits; may be left out). Operations: "ConsumableSlot.Choose" (the
// slot's button), "ConsumableSlot.Clear".
#pragma once

#include <string>

#include "engine/render/Image.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"
#include "signals/UISignals.h"
#include "signals/values/ConsumableType.h"

namespace engine {
class IPreferences;
}
class IAssetProvider;
class ICatalogService;
class IPlayerDataService;
class ISignalBus;

class ConsumableSlot final : public engine::Component {
 public:
  static constexpr const char* PressedAnimation = "InventoryPlus_Pressed";
  static constexpr float IconGrowDelay = 0.25f;
  static constexpr double IconGrowSeconds = 0.5;

  // Authored.
  int index = 0;
  engine::SceneObject* plus = nullptr;
  engine::Image* icon = nullptr;
  engine::SceneObject* clearButton = nullptr;
  engine::SceneObject* waiting = nullptr;

  void Choose();
  void Clear();

  // The kind shown (EMPTY also for a kind the catalogue does not list).
  ConsumableType Kind() const { return kind_; }
  bool Triggered() const { return triggered; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Setup(bool animate);
  void Store(ConsumableType kind);
  void StartListening();
  void StopListening();
  void OnOtherSlotTriggered();
  void OnItemSelected(const UISignals::OnInventoryItemSelectionSignal& signal);
  void PlayPressed();
  void ShowWaiting();
  engine::Routine LoadIcon(std::string key);

  ISignalBus* signalBus_ = nullptr;
  IPlayerDataService* playerData_ = nullptr;
  ICatalogService* catalog_ = nullptr;
  IAssetProvider* assets_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  engine::IPreferences* preferences_ = nullptr;

  ConsumableType kind_ = ConsumableType::EMPTY;
  bool triggered = false;
  bool listening_ = false;
  bool willDestroy = false;
  engine::RoutineHandle iconLoad_;
};
