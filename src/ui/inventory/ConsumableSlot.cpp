/*
 * Draws a loadout slot from the player data and runs its wait for an item. Setup reads the stored
 * kind back and redraws from it, so a change goes through Store first and Setup second. Choose
 * flips the triggered flag together with the subscriptions; a second tap, a picked item or another
 * slot's trigger ends the wait. Services may be unbound, in which case their pointers stay null.
 */
#include "ui/inventory/ConsumableSlot.h"

#include <charconv>

#include "assets/IAssetProvider.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/assets/FieldReader.h"
#include "engine/device/IPreferences.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "services/ICatalogService.h"
#include "services/IPlayerDataService.h"
#include "services/ItemCustomData.h"
#include "signals/ISignalBus.h"

namespace {

// Gives null for an unbound service instead of resolving it, so a slot also works in a container
// that lacks some of them.
template <class T>
T* Optional(engine::Container& container) {
  return container.IsBound<T>() ? &container.Resolve<T>() : nullptr;
}

// A kind's catalogue id is its enum number in decimal, so the kind with value 3 is looked up as
// "3". OnItemSelected turns such an id back into a kind.
std::string ItemId(ConsumableType type) { return std::to_string(static_cast<int>(type)); }

}  // namespace

void ConsumableSlot::ReadFields(engine::FieldReader& f) {
  f.Read("index", index);
  f.Ref("plus", plus);
  f.Ref("icon", icon);
  f.Ref("clearButton", clearButton);
  f.Ref("waiting", waiting);
}

void ConsumableSlot::Inject(engine::Container& container) {
  signalBus_ = Optional<ISignalBus>(container);
  playerData_ = Optional<IPlayerDataService>(container);
  catalog_ = Optional<ICatalogService>(container);
  assets_ = Optional<IAssetProvider>(container);
  routineRunner_ = Optional<engine::IRoutineRunner>(container);
  preferences_ = Optional<engine::IPreferences>(container);
}

void ConsumableSlot::Awake() { Setup(false); }

void ConsumableSlot::OnDestroy() {
  // Set so that an icon load that still resumes leaves the slot alone.
  willDestroy = true;
  iconLoad_.Stop();
  StopListening();
}

// Redraws the whole slot; `animate` makes a filled slot's icon grow in, as after a pick. Missing
// player data, a negative index and an index past the stored slots all count as empty.
void ConsumableSlot::Setup(bool animate) {
  // A load begun for the previous kind must not end later and put its picture over the new one.
  iconLoad_.Stop();
  const PlayerData* data = playerData_ ? playerData_->PlayerData() : nullptr;
  kind_ = data && index >= 0 && static_cast<size_t>(index) < data->ConsumableSlots.size()
              ? data->ConsumableSlots[static_cast<size_t>(index)]
              : ConsumableType::EMPTY;
  const CatalogItem* item = nullptr;
  if (kind_ != ConsumableType::EMPTY && catalog_) {
    item = catalog_->GetCatalogItembyId(ItemId(kind_));
    if (!item) {
      engine::Log::Warning("Loadout slot " + std::to_string(index) + " holds item " + ItemId(kind_) +
                           ", which the catalogue does not list; the slot is shown empty");
      // Clears only the kind shown; the player data keeps what it holds.
      kind_ = ConsumableType::EMPTY;
    }
  }
  const bool filled = kind_ != ConsumableType::EMPTY;
  if (plus) plus->SetActive(!filled);
  if (icon) icon->Object().SetActive(filled);
  if (clearButton) clearButton->SetActive(filled);
  ShowWaiting();
  if (!filled || !icon) return;
  if (animate) {
    auto& tweens = GetEngine().Tweens();
    // A grow still running on this icon would compete with the new one for the scale.
    tweens.Kill(&icon->Object());
    icon->Object().SetLocalScale(engine::Vector3{0.0f, 0.0f, 0.0f});
    // The icon stays at zero for 0.25 s and then grows for 0.5 s, so it reaches full size 0.75 s
    // after the pick.
    tweens.Scale(icon->Object(), 1.0f, IconGrowSeconds)->SetDelay(IconGrowDelay).SetEase(engine::Ease::OutBounce);
  } else {
    icon->Object().SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
  }
  const std::string sprite = item ? ItemCustomData::Of(*item).sprite : std::string();
  if (!sprite.empty() && assets_ && routineRunner_) iconLoad_ = routineRunner_->StartRoutine(LoadIcon(sprite));
}

// The key is taken by value because the routine can outlive the string in Setup.
engine::Routine ConsumableSlot::LoadIcon(std::string key) {
  engine::SceneObject* root = &Object();
  if (!assets_->IsLoaded(key)) co_await assets_->LoadAsset(key);
  // The slot may have been destroyed, or the load may have failed, during the wait.
  if (root->IsDestroyed() || willDestroy || !assets_->IsLoaded(key) || !icon) co_return;
  if (auto sprite = std::dynamic_pointer_cast<const engine::Sprite>(assets_->GetAsset(key))) icon->sprite = sprite;
}

void ConsumableSlot::Choose() {
  if (!signalBus_) return;
  if (triggered) {
    triggered = false;
    // The inventory's widgets stop shaking on this signal.
    signalBus_->Fire(UISignals::CancelInventoryItemSelectionSignal{});
    StopListening();
  } else {
    triggered = true;
    // Announced before listening: this slot does not hear its own trigger,
    // the one that waited before does and stops.
    signalBus_->Fire(UISignals::TriggerInventoryItemSelectionSignal{});
    StartListening();
  }
  ShowWaiting();
  PlayPressed();
}

void ConsumableSlot::Clear() {
  Store(ConsumableType::EMPTY);
  Setup(false);
}

void ConsumableSlot::Store(ConsumableType kind) {
  ::PlayerData* data = playerData_ ? playerData_->PlayerData() : nullptr;
  if (!data || index < 0) return;
  if (static_cast<size_t>(index) >= data->ConsumableSlots.size()) {
    // Grows the list just far enough and fills the gap with EMPTY: storing at index 3 in a list of
    // one gives four entries, the middle two empty.
    data->ConsumableSlots.resize(static_cast<size_t>(index) + 1, ConsumableType::EMPTY);
  }
  data->ConsumableSlots[static_cast<size_t>(index)] = kind;
  // Only the slots are kept on the device; the rest is uploaded by whoever changes it.
  data->Serialize(preferences_);
}

void ConsumableSlot::StartListening() {
  // The flag keeps the two subscriptions from being made twice, and lets StopListening be called
  // whether or not the slot was waiting.
  if (listening_ || !signalBus_) return;
  signalBus_->Subscribe<UISignals::OnInventoryItemSelectionSignal>(this, &ConsumableSlot::OnItemSelected);
  signalBus_->Subscribe<UISignals::TriggerInventoryItemSelectionSignal>(this, &ConsumableSlot::OnOtherSlotTriggered);
  listening_ = true;
}

void ConsumableSlot::StopListening() {
  if (!listening_) return;
  signalBus_->Unsubscribe<UISignals::OnInventoryItemSelectionSignal>(this, &ConsumableSlot::OnItemSelected);
  signalBus_->Unsubscribe<UISignals::TriggerInventoryItemSelectionSignal>(this, &ConsumableSlot::OnOtherSlotTriggered);
  listening_ = false;
}

// Another slot has taken over the wait. No cancel is fired here, because the widgets must go on
// shaking for that slot.
void ConsumableSlot::OnOtherSlotTriggered() {
  triggered = false;
  StopListening();
  ShowWaiting();
}

void ConsumableSlot::OnItemSelected(const UISignals::OnInventoryItemSelectionSignal& signal) {
  int value = 0;
  const char* first = signal.Id.data();
  const char* last = first + signal.Id.size();
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole id has to be a number that fits an int: "3" passes, while "", "x" and "3a" are
  // refused.
  if (error != std::errc{} || end != last) {
    engine::Log::Warning("Loadout slot " + std::to_string(index) + ": item id '" + signal.Id +
                         "' is not a booster kind; the slot keeps what it held");
  } else {
    // Stored before Setup, which reads the kind back from the player data.
    Store(static_cast<ConsumableType>(value));
    Setup(true);
  }
  // The wait ends whether or not the id could be used.
  triggered = false;
  StopListening();
  ShowWaiting();
}

void ConsumableSlot::PlayPressed() {
  if (!plus) return;
  if (auto* animator = plus->GetComponent<engine::Animator>(); animator && animator->HasClip(PressedAnimation)) {
    animator->PlayFrom(PressedAnimation, 0.0f);
  }
}

void ConsumableSlot::ShowWaiting() {
  if (waiting) waiting->SetActive(triggered);
}
