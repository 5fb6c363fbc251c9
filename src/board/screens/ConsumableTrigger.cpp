/*
 * Turns one loadout slot into a booster button that can be tapped or dragged onto the board. Awake
 * resolves the slot, starts the picture load and subscribes; after that, gestures fire selection,
 * cancel and finger-lift signals, and the handlers of CancelConsumableItem and
 * ConsumableItemApplied reset the button. Both sides share `triggered` (selected by a tap), `drag`
 * (the finger carries a copy) and `draggableObject`, which outlives the drag until its closing
 * tween ends. Discard then clears that pointer, and until it does no new drag can lift a copy.
 */
#include "board/screens/ConsumableTrigger.h"

#include <cstdio>

#include "assets/IAssetProvider.h"
#include "board/input/BoardPicking.h"
#include "board/input/I2DPhysics.h"
#include "board/passenger/PassengerGridView.h"
#include "board/screens/OptionalService.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "services/ItemCustomData.h"
#include "signals/ISignalBus.h"
#include "signals/InputSignals.h"
#include "signals/UISignals.h"
#include "signals/values/StoreId.h"
#include "simulation/model/IGameModel.h"
#include "ui/shop/FlyAwayEffect.h"

namespace {

using Sfx = UISignals::AudioSfxSignal::SFX;

// Catalogue and inventory are both asked by the enum's number in decimal, so renumbering
// ConsumableType would make the slots look up other items.
std::string ItemId(ConsumableType type) { return std::to_string(static_cast<int>(type)); }

// Ends a copy's motion: the copy goes, and the button that lifted it (when
// it is still there) may lift a new one.
void Discard(engine::SceneObject* root, engine::SceneObject* copy) {
  if (!copy->IsDestroyed()) copy->Destroy();
  if (root->IsDestroyed()) return;
  // The trigger is fetched again through its object, since it may have gone while the tween ran,
  // and it forgets the copy only if it still holds this very one.
  if (auto* trigger = root->GetComponent<ConsumableTrigger>(); trigger && trigger->DraggedCopy() == copy) {
    trigger->ForgetCopy();
  }
}

}  // namespace

// Two digits is a minimum width, not a limit: 7 gives "07" and 123 stays "123".
std::string ConsumableTrigger::TwoDigits(int uses) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", uses);
  return text;
}

void ConsumableTrigger::ReadFields(engine::FieldReader& f) {
  f.Read("index", index);
  f.Ref("image", image);
  f.Ref("plus", plus);
  f.Ref("circle", circle);
  f.Ref("quantity", quantity);
  f.Ref("empty", empty);
  f.Ref("selected", selected);
  f.Ref("button", button);
  f.Read("pause", pause);
}

// Every one of these may be null, and the code tests for that before use: without an inventory the
// count is 0, without physics or a model no passenger is enlarged, and without the signal bus taps
// and drags do nothing.
void ConsumableTrigger::Inject(engine::Container& container) {
  _signalBus = OptionalService<ISignalBus>(container);
  playerData_ = OptionalService<IPlayerDataService>(container);
  catalog_ = OptionalService<ICatalogService>(container);
  inventory_ = OptionalService<IInventoryService>(container);
  assets_ = OptionalService<IAssetProvider>(container);
  routineRunner_ = OptionalService<engine::IRoutineRunner>(container);
  physics_ = OptionalService<I2DPhysics>(container);
  model_ = OptionalService<IGameModel>(container);
}

void ConsumableTrigger::Awake() {
  // Comes before the bus test, so the slot is drawn even when there is nothing to subscribe to.
  Setup();
  if (!_signalBus) return;
  _signalBus->Subscribe<CoreGameSignals::CancelConsumableItem>(this, &ConsumableTrigger::OnCancelled);
  _signalBus->Subscribe<CoreGameSignals::ConsumableItemApplied>(this, &ConsumableTrigger::OnApplied);
  _signalBus->Subscribe<BackendSignals::InventoryUpdateResult>(this, &ConsumableTrigger::RefreshCount);
  subscribed_ = true;
}

void ConsumableTrigger::OnDestroy() {
  // Set first, so that a picture load which still resumes gives up instead of writing to the
  // image.
  willDestroy = true;
  pictureLoad_.Stop();
  Unhighlight();
  if (subscribed_) {
    _signalBus->Unsubscribe<CoreGameSignals::CancelConsumableItem>(this, &ConsumableTrigger::OnCancelled);
    _signalBus->Unsubscribe<CoreGameSignals::ConsumableItemApplied>(this, &ConsumableTrigger::OnApplied);
    _signalBus->Unsubscribe<BackendSignals::InventoryUpdateResult>(this, &ConsumableTrigger::RefreshCount);
    subscribed_ = false;
  }
  if (draggableObject) {
    // The tween goes before its target, otherwise it would keep scaling or moving a destroyed
    // object.
    GetEngine().Tweens().Kill(draggableObject);
    if (!draggableObject->IsDestroyed()) draggableObject->Destroy();
    draggableObject = nullptr;
  }
}

void ConsumableTrigger::Setup() {
  const PlayerData* data = playerData_ ? playerData_->PlayerData() : nullptr;
  // An index outside the player's slots, or missing player data, counts as an empty slot: with 3
  // slots, index 3 and index -1 both give EMPTY. The sign is tested before the cast, which would
  // turn -1 into a huge number.
  type = data && index >= 0 && static_cast<size_t>(index) < data->ConsumableSlots.size()
             ? data->ConsumableSlots[static_cast<size_t>(index)]
             : ConsumableType::EMPTY;
  const CatalogItem* item = nullptr;
  if (type != ConsumableType::EMPTY && catalog_) {
    item = catalog_->GetCatalogItembyId(ItemId(type));
    if (!item) {
      // A kind the catalogue dropped since it was put in the slot.
      engine::Log::Warning("Booster slot " + std::to_string(index) + " holds item " + ItemId(type) +
                           ", which the catalogue does not list; the slot is shown empty");
      type = ConsumableType::EMPTY;
    }
  }
  if (type == ConsumableType::EMPTY) {
    if (button) button->SetInteractable(false);
    if (quantity) quantity->Object().SetActive(false);
    if (circle) circle->SetActive(false);
    if (image) image->Object().SetActive(false);
  } else if (item) {
    const std::string sprite = ItemCustomData::Of(*item).sprite;
    // The handle is kept so that OnDestroy can stop a load that is still waiting.
    if (!sprite.empty() && assets_ && routineRunner_) pictureLoad_ = routineRunner_->StartRoutine(LoadPicture(sprite));
  }
  RefreshCount();
  ShowSelected();
}

// The key is taken by value because the routine outlives the caller's local string. The object's
// address is also taken before the wait, so that afterwards its destruction can be tested before
// any member is read.
engine::Routine ConsumableTrigger::LoadPicture(std::string key) {
  engine::SceneObject* root = &Object();
  if (!assets_->IsLoaded(key)) co_await assets_->LoadAsset(key);
  if (root->IsDestroyed() || willDestroy || !assets_->IsLoaded(key) || !image) co_return;
  // An asset that is not a sprite leaves the authored picture in place.
  if (auto sprite = std::dynamic_pointer_cast<const engine::Sprite>(assets_->GetAsset(key))) image->sprite = sprite;
}

void ConsumableTrigger::RefreshCount() {
  // An empty slot returns before `active` is touched, so it keeps its initial false.
  if (type == ConsumableType::EMPTY) {
    if (quantity) {
      quantity->SetText("");
      quantity->Object().SetActive(false);
    }
    if (empty) empty->SetActive(true);
    if (circle) circle->SetActive(false);
    if (plus) plus->SetActive(false);
    if (image) image->Object().SetActive(false);
    return;
  }
  const int uses = inventory_ ? inventory_->GetItemRemainingUses(ItemId(type)) : 0;
  // The one place that decides whether the booster can be used; Tap and OnBeginDrag rely on it.
  // With 0 uses the plus sign shows, the number and circle hide, and the picture drops to half
  // alpha.
  active = uses > 0;
  if (plus) plus->SetActive(!active);
  if (quantity) {
    quantity->Object().SetActive(active);
    quantity->SetText(TwoDigits(uses));
  }
  if (circle) circle->SetActive(active);
  if (image) {
    image->Object().SetActive(true);
    image->color = engine::Color{1.0f, 1.0f, 1.0f, active ? 1.0f : InactiveAlpha};
  }
  if (empty) empty->SetActive(false);
}

void ConsumableTrigger::ShowSelected() {
  if (selected) selected->SetActive(triggered);
}

void ConsumableTrigger::Tap() {
  if (!button || !button->interactable || !_signalBus) return;
  // Tested before the selection state, so a button without uses leads to the shop and can't select
  // anything.
  if (!active) {
    _signalBus->Fire(UISignals::ShowShopPopUp(StoreId::ItemStore, pause));
    return;
  }
  // A tap reported while a copy is being carried must not select or cancel on top of the drag.
  if (drag) return;
  if (triggered) {
    _signalBus->Fire(CoreGameSignals::CancelConsumableItem{});
    return;
  }
  // Set before the signals go out, so that an answer arriving while they are fired has the last
  // word on the state.
  triggered = true;
  ShowSelected();
  _signalBus->Fire(UISignals::AudioSfxSignal(Sfx::ITEM_CLICK));
  _signalBus->Fire(CoreGameSignals::SelectConsumableItem(type));
  // The lift of this tap, which the board never hears of (see the header).
  _signalBus->Fire(InputSignals::FingerUp(ScreenCentre()));
}

engine::Vector2 ConsumableTrigger::ScreenCentre() const {
  // Corners 0 and 2 are opposite, so their mean is the middle even when the pivot is elsewhere:
  // (100, 40) and (200, 80) give (150, 60). An object without a rect uses its own origin.
  if (!Object().Rect()) return Object().TransformPoint({0.0f, 0.0f});
  engine::Vector2 corners[4];
  Object().Rect()->WorldCorners(corners);
  return (corners[0] + corners[2]) * 0.5f;
}

engine::SceneObject& ConsumableTrigger::DragLayer() const {
  // The screen's root: the copy flies over every other control.
  engine::SceneObject* layer = &Object();
  while (layer->Parent() && layer->Parent()->Rect()) layer = layer->Parent();
  return *layer;
}

engine::Vector2 ConsumableTrigger::LocalOnScreenRoot(engine::Vector2 screen) const {
  return DragLayer().InverseTransformPoint(screen);
}

void ConsumableTrigger::OnBeginDrag(const engine::PointerEvent& event) {
  Unhighlight();
  if (!button || !button->interactable || !active || !_signalBus || !image) return;
  // A selection made by an earlier tap is taken back before the drag makes its own. OnCancelled
  // clears `drag`, which is why `drag` is set only further down.
  if (triggered) _signalBus->Fire(CoreGameSignals::CancelConsumableItem{});
  // An earlier copy may still be shrinking or flying home; the pointer holds just one, so a second
  // would leave the first untracked.
  if (draggableObject) return;
  drag = true;
  engine::Image& copy = FlyAwayEffect::CopyPicture(*image, DragLayer());
  draggableObject = &copy.Object();
  draggableObject->SetName(Object().Name() + "Dragged");
  draggableObject->SetLayer(DraggedObjectsLayer);
  // Starts at nothing, so the copy grows out of the finger's position up to 1.5 times its size. A
  // drag leaves `triggered` false, so the `selected` mark stays off.
  draggableObject->SetLocalScale(engine::Vector3{0.0f, 0.0f, 0.0f});
  draggableObject->Rect()->SetLocalPivotPosition(LocalOnScreenRoot(event.position));
  GetEngine().Tweens().Scale(*draggableObject, DragScale, GrowSeconds)->SetEase(engine::Ease::OutBounce);
  _signalBus->Fire(UISignals::AudioSfxSignal(Sfx::ITEM_CLICK));
  _signalBus->Fire(CoreGameSignals::SelectConsumableItem(type));
}

void ConsumableTrigger::OnDrag(const engine::PointerEvent& event) {
  Unhighlight();
  // After a cancel in mid-drag the copy still exists but is flying home, and the finger must no
  // longer pull it.
  if (!drag || !draggableObject) return;
  draggableObject->Rect()->SetLocalPivotPosition(LocalOnScreenRoot(event.position));
  Highlight(event.position);
}

void ConsumableTrigger::OnEndDrag(const engine::PointerEvent& event) {
  Unhighlight();
  if (!draggableObject) return;
  // Only the carrying ends here. The copy stays until OnApplied or OnCancelled starts its closing
  // tween.
  drag = false;
  if (!_signalBus) return;
  // The system ignores the first lift after a selection and applies with the second.
  _signalBus->Fire(InputSignals::FingerUp(event.position));
  _signalBus->Fire(InputSignals::FingerUp(event.position));
}

void ConsumableTrigger::Highlight(engine::Vector2 screen) {
  if (!physics_ || !model_) return;
  // No world point for this touch means nothing to enlarge. The ray below leaves out the
  // dragged-objects layer, and the first hit that carries a passenger view wins, so at most one is
  // enlarged.
  const auto world = BoardPicking::TouchToWorld(model_->ActiveMap(), screen);
  if (!world) return;
  for (const auto& hit :
       physics_->RaycastAll(BoardPicking::Flat(*world), engine::LayerMask::Except({DraggedObjectsLayer}))) {
    auto* view = hit.object ? hit.object->GetComponent<PassengerGridView>() : nullptr;
    if (!view) continue;
    targetObject = view;
    view->ScaleUp();
    return;
  }
}

void ConsumableTrigger::Unhighlight() {
  if (!targetObject) return;
  // The passenger may have left the board since the last drag event, so its object is tested
  // before it is scaled back.
  if (!targetObject->Object().IsDestroyed()) targetObject->ScaleDown();
  targetObject = nullptr;
}

void ConsumableTrigger::OnApplied() {
  if (draggableObject) {
    engine::SceneObject* copy = draggableObject;
    engine::SceneObject* root = &Object();
    auto& tweens = GetEngine().Tweens();
    // The growing tween may still be running after a quick drop, and it would fight the shrink
    // over the same scale.
    tweens.Kill(copy);
    auto shrink = tweens.Scale(*copy, 0.0f, ShrinkSeconds);
    shrink->SetEase(engine::Ease::InElastic);
    // Captures the two objects and not `this`, because the button can be destroyed before the
    // shrink ends.
    shrink->OnComplete([root, copy] { Discard(root, copy); });
  }
  if (_signalBus) _signalBus->Fire(UISignals::AudioSfxSignal(Sfx::ITEM_SWIPE));
  triggered = false;
  drag = false;
  ShowSelected();
}

void ConsumableTrigger::OnCancelled() {
  if (draggableObject) {
    engine::SceneObject* copy = draggableObject;
    engine::SceneObject* root = &Object();
    auto& tweens = GetEngine().Tweens();
    tweens.Kill(copy);
    // Back onto this button, as the copy's anchored position reads there.
    engine::RectTransform& rect = *copy->Rect();
    const engine::Vector2 home = LocalOnScreenRoot(ScreenCentre());
    // The tween moves the anchored position, while both points are known as pivot positions on the
    // screen root, so only their difference is added. With the copy anchored at (10, 20), its
    // pivot at (110, 220) and home at (60, 20), the target is (-40, -180).
    const engine::Vector2 to = rect.anchoredPosition + (home - rect.LocalPivotPosition());
    tweens.MoveAnchored(*copy, to, ReturnSeconds)->SetEase(engine::Ease::OutExpo);
    auto shrink = tweens.Scale(*copy, 0.0f, ReturnShrinkSeconds);
    // The shrink waits 0.25 s and lasts 0.25 s, so it ends together with the 0.5 s flight, and
    // Discard removes the copy as it arrives.
    shrink->SetDelay(ReturnShrinkDelay);
    shrink->OnComplete([root, copy] { Discard(root, copy); });
  }
  if (_signalBus) _signalBus->Fire(UISignals::AudioSfxSignal(Sfx::UNDO_MOVE));
  triggered = false;
  drag = false;
  ShowSelected();
}
