/*
 * Shows one inventory item and decides what a tap on it does. The selection signals drive the
 * `triggered` flag: a trigger starts the shaking, a cancel or a pick stops it. Select opens the
 * information pop-up while the flag is off; while it is on, it opens the selection pop-up with an
 * action that announces the item's id and then sends a copy of the picture flying.
 */
#include "ui/inventory/InventoryWidget.h"

#include "assets/IAssetProvider.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "services/ItemCustomData.h"
#include "signals/ISignalBus.h"
#include "ui/inventory/ThreeDigits.h"
#include "ui/shop/FlyAwayEffect.h"

namespace {
using Sfx = UISignals::AudioSfxSignal::SFX;
}

void InventoryWidget::ReadFields(engine::FieldReader& f) {
  f.Ref("itemImage", itemImage);
  f.Ref("displayName", displayName);
  f.Ref("quantity", quantity);
}

void InventoryWidget::Inject(engine::Container& container) {
  assets_ = &container.Resolve<IAssetProvider>();
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
  signalBus_ = &container.Resolve<ISignalBus>();
}

void InventoryWidget::Start() {
  if (!signalBus_) return;  // not made by the game (no services to work with)
  // The handlers capture `this`, so the connections are kept in a member that OnDestroy clears.
  connections_.push_back(signalBus_->Connect<UISignals::TriggerInventoryItemSelectionSignal>(
      [this](const UISignals::TriggerInventoryItemSelectionSignal&) { StartShaking(); }));
  connections_.push_back(signalBus_->Connect<UISignals::CancelInventoryItemSelectionSignal>(
      [this](const UISignals::CancelInventoryItemSelectionSignal&) { StopShaking(); }));
  connections_.push_back(signalBus_->Connect<UISignals::OnInventoryItemSelectionSignal>(
      [this](const UISignals::OnInventoryItemSelectionSignal&) { StopShaking(); }));
}

void InventoryWidget::OnDestroy() {
  connections_.clear();
  pictureLoad_.Stop();
}

void InventoryWidget::Setup(int uses, const CatalogItem& item, engine::SceneObject* effects) {
  catalogItem = item;
  itemId = item.ItemId;
  effects_ = effects;
  if (displayName) displayName->SetTerm(item.DisplayName);
  if (quantity) quantity->SetText(ThreeDigits(uses));
  // Only the alpha changes, so the picture keeps its authored tint.
  if (itemImage) itemImage->color.a = uses > 0 ? 1.0f : OutOfStockAlpha;
  const std::string sprite = ItemCustomData::Of(item).sprite;
  if (!sprite.empty() && routineRunner_) pictureLoad_ = routineRunner_->StartRoutine(LoadPicture(sprite));
}

engine::Routine InventoryWidget::LoadPicture(std::string key) {
  engine::SceneObject* root = &Object();
  if (!assets_->IsLoaded(key)) co_await assets_->LoadAsset(key);
  // The widget may have been destroyed, or the load may have failed, during the wait.
  if (root->IsDestroyed() || !assets_->IsLoaded(key) || !itemImage) co_return;
  if (auto sprite = std::dynamic_pointer_cast<const engine::Sprite>(assets_->GetAsset(key))) itemImage->sprite = sprite;
}

void InventoryWidget::StartShaking() {
  auto& tweens = GetEngine().Tweens();
  // A trigger can arrive while the widget already shakes, when a second slot takes over the wait,
  // so the old shake is removed first.
  tweens.Kill(&Object());
  tweens.ShakeRotation(Object(), ShakeSeconds, ShakeStrength, ShakeVibrato, ShakeRandomness, true)
      ->SetLoops(engine::Tween::InfiniteLoops);
  triggered = true;
}

void InventoryWidget::StopShaking() {
  GetEngine().Tweens().Complete(&Object());
  // Puts the object upright, whatever angle the shake left it at.
  Object().SetLocalRotation(0.0f);
  triggered = false;
}

void InventoryWidget::Select() {
  if (!signalBus_) return;
  if (!triggered) {
    signalBus_->Fire(UISignals::ShowInventoryItemInfoPopUp(catalogItem));
    return;
  }
  // This stops the shaking and clears `triggered` on the widgets, but the slot does not listen for
  // it and goes on waiting for the pick that `assign` announces.
  signalBus_->Fire(UISignals::CancelInventoryItemSelectionSignal{});
  signalBus_->Fire(UISignals::AudioSfxSignal(Sfx::BUTTON_CLICK));
  ISignalBus* bus = signalBus_;
  engine::SceneObject* root = &Object();
  // The action runs later, from the pop-up, so it captures a copy of the id and looks the widget
  // up again instead of holding `this`.
  auto assign = [bus, root, id = itemId](const CatalogItem&) {
    // Fired before the test for a destroyed widget, so the slot gets its item even when there is
    // nothing left to animate.
    bus->Fire(UISignals::OnInventoryItemSelectionSignal(id));
    if (root->IsDestroyed()) return;
    if (auto* widget = root->GetComponent<InventoryWidget>()) widget->FlyAway();
  };
  signalBus_->Fire(UISignals::ShowSelectItemInfoPopUp(catalogItem, assign));
}

void InventoryWidget::FlyAway() {
  if (!itemImage) return;
  // Without an effects layer from Setup, the copy goes under the widget's parent.
  engine::SceneObject* layer = effects_ ? effects_ : Object().Parent();
  if (!layer || layer->IsDestroyed()) return;
  // A copy flies off, so the widget's own picture stays in the grid.
  FlyAwayEffect::Play(FlyAwayEffect::CopyPicture(*itemImage, *layer));
}
