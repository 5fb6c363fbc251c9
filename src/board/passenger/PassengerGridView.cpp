/*
 * Shows one grid entity as an animated passenger. Setup subscribes to the entity's three events: a
 * cell change sets the target position, direction and speed and holds the simulation clock, a
 * state change picks an animation, and a consumable adds an icon or starts the passenger's exit.
 * Update then moves the view towards the target and ends the walk cycle on arrival. Dragging
 * changes scale, drawing order and layer from outside, and OnDestroy undoes the subscriptions.
 */
#include "board/passenger/PassengerGridView.h"

#include <algorithm>
#include <limits>

#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "board/passenger/PassengerAnimations.h"
#include "board/views/BoardLayers.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Layers.h"
#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"
#include "simulation/clock/ITimeProvider.h"
#include "simulation/grid/GridMath.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/passengers/states/EntityFinalState.h"
#include "simulation/passengers/states/WaitToRaiseState.h"
#include "simulation/passengers/states/WaitToWalkState.h"
#include "simulation/passengers/states/WalkToAisleState.h"
#include "simulation/passengers/states/WalkToExitState.h"

namespace {

constexpr double ShrinkDelaySeconds = 0.2;
constexpr double ShrinkSeconds = 0.5;
// The VIP passenger's ticket: held up over the head, it pops, rises and
// fades while the passenger shrinks away.
constexpr float TicketRise = 0.9f;
constexpr double TicketPopSeconds = 0.2;
// The fade fills the rest of the rise: 0.7 - 0.4 leaves 0.3 seconds.
constexpr double TicketFadeDelay = 0.4;
constexpr double TicketRiseSeconds = 0.7;

// Null means the type has no icon; OnConsumableApplied then checks for the ticket and the key
// character toggle.
const char* IconKey(ConsumableType type) {
  switch (type) {
    case ConsumableType::ENERGY_DRINK:
      return AssetCatalogue::GameElements::EnergydrinkIcon;
    case ConsumableType::SKATES:
      return AssetCatalogue::GameElements::RollerkatesIcon;
    case ConsumableType::HEADPHONES:
      return AssetCatalogue::GameElements::HeadphonesIcon;
    case ConsumableType::GLUE:
      return AssetCatalogue::GameElements::GlueIcon;
    default:
      return nullptr;
  }
}

// A null state counts as not walking, since dynamic_cast of a null pointer gives null.
bool IsWalking(const IEntityState* state) {
  return dynamic_cast<const WalkToAisleState*>(state) || dynamic_cast<const WalkToExitState*>(state);
}

// Releases the clock one second after a cell change; holds only the bus, so
// the release comes even when the view is destroyed meanwhile.
engine::Routine ReleaseClockLater(ISignalBus* bus) {
  // The bus must still exist when this wait ends.
  co_await engine::WaitSeconds{PassengerGridView::ClockHoldSeconds};
  bus->Fire(CoreGameSignals::UnlockSimulationTick{});
}

}  // namespace

void PassengerGridView::ReadFields(engine::FieldReader& fields) {
  fields.Ref("_animator", _animator);
  fields.Ref("_keyCharacterIcon", _keyCharacterIcon);
  fields.Ref("_renderer", _renderer);
  fields.Ref("_vipTicket", _vipTicket);
  fields.Read("_animatorSpeed", _animatorSpeed);
}

void PassengerGridView::Inject(engine::Container& container) {
  _signalBus = &container.Resolve<ISignalBus>();
  routineRunner = &container.Resolve<engine::IRoutineRunner>();
  assetProvider = &container.Resolve<IAssetProvider>();
  _timeProvider = &container.Resolve<ITimeProvider>();
}

void PassengerGridView::Awake() {
  // An animator set through the fields wins; the one on the same object is only the fallback.
  if (!_animator) _animator = Object().GetComponent<engine::Animator>();
}

void PassengerGridView::Start() {
  // ScaleUp and ScaleDown both work from this saved scale, so repeated enlarging does not add up.
  if (_renderer) originalScale = _renderer->LocalScale();
  if (_animator) _animator->speed = _animatorSpeed;
  // As for a fresh WaitToRaiseState: seated, from a random point of the cycle.
  if (!leaving_) PlayForState(nullptr, true);
  SortRenderers();
}

// The entity must live until OnDestroy, which still uses it. Call this once per view: a second
// call would overwrite the tokens needed to remove the first handlers.
void PassengerGridView::Setup(IGridEntity& entity) {
  observedEntity_ = &entity;
  // The board is rebuilt between the phases and destroying the old view
  // unloaded the entity; without this a passenger would ignore door changes
  // for the whole simulation.
  entity.Reload();
  positionToken_ = entity.GridPositionChanged().Add(
      [this](CellPosition cell, bool instant) { UpdateWorldPositionToGrid(cell, instant); });
  stateToken_ = entity.EntityStateChanged().Add([this](IEntityState* state) { UpdateAnimationState(state); });
  consumableToken_ = entity.ConsumableApplied().Add([this](ConsumableType type) { OnConsumableApplied(type); });
  _targetPos = GridMath::GridToWorldPosition(ToVector(entity.GridPosition()));
  ShowKeyIcon(IsKeyCharacter());
  // Read before the loop below, because LayoutIcons moves the key icon too and a later read would
  // pick up a shifted position.
  if (_keyCharacterIcon) iconStartPosition = _keyCharacterIcon->LocalPosition();
  // Power-ups the entity already holds are replayed, so a rebuilt view shows their icons.
  // Injection has to come first, as the icons are made by the asset provider.
  for (ConsumableType type : entity.PowerUps()) OnConsumableApplied(type);
}

bool PassengerGridView::IsKeyCharacter() const {
  return observedEntity_ && observedEntity_->Values() && observedEntity_->Values()->IsKeyCharacter;
}

const std::string& PassengerGridView::AssetIdForMessages() const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string unknown = "(no entity)";
  return observedEntity_ ? observedEntity_->AssetId() : unknown;
}

void PassengerGridView::ShowKeyIcon(bool enable) {
  if (!_keyCharacterIcon) {
    engine::Log::Warning("[PassengerGridView:39]: _keyCharacterIcon is not set on " + AssetIdForMessages() + " prefab");
  } else {
    _keyCharacterIcon->SetActive(enable);
    if (enable) {
      if (auto* icon = _keyCharacterIcon->GetComponent<engine::SpriteRenderer>()) {
        // Listed once, at the end: a passenger that becomes a key character
        // gets the key icon after its booster icons.
        std::erase(powerUps, icon);
        powerUps.push_back(icon);
      }
    }
  }
  if (!_renderer) {
    engine::Log::Warning("[PassengerGridView:39]: _renderer is not set on " + AssetIdForMessages() + " prefab");
  }
}

void PassengerGridView::UpdateAnimationState(IEntityState* state) { PlayForState(state, true); }

// A null state stands for the entity's current one, and the seated loop plays if there is none.
// The random start applies only to that loop and keeps seated passengers from moving in step;
// without an engine it starts at 0.
void PassengerGridView::PlayForState(IEntityState* state, bool randomStart) {
  if (!_animator) return;
  if (!state) {
    if (!observedEntity_ || !observedEntity_->ActiveState() ||
        dynamic_cast<WaitToRaiseState*>(observedEntity_->ActiveState())) {
      const float start = randomStart && GetScene().HasEngine() ? GetEngine().GetRandom().Range(0.0f, 1.0f) : 0.0f;
      _animator->PlayFrom(PassengerAnimations::IdleSit, start);
      return;
    }
    state = observedEntity_->ActiveState();
  }
  if (dynamic_cast<WaitToRaiseState*>(state)) {
    const float start = randomStart && GetScene().HasEngine() ? GetEngine().GetRandom().Range(0.0f, 1.0f) : 0.0f;
    _animator->PlayFrom(PassengerAnimations::IdleSit, start);
  } else if (dynamic_cast<WaitToWalkState*>(state)) {
    Play(PassengerAnimations::StandUp);
  } else if (dynamic_cast<WalkToAisleState*>(state)) {
    Play(_right ? PassengerAnimations::WalkRight : PassengerAnimations::WalkLeft);
  } else if (dynamic_cast<WalkToExitState*>(state)) {
    Play(_up ? PassengerAnimations::WalkUp : PassengerAnimations::WalkDown);
  } else if (dynamic_cast<EntityFinalState*>(state)) {
    // The last walking direction decides whether the passenger ends up showing its back or its
    // front.
    Play(_up ? PassengerAnimations::IdleBack : PassengerAnimations::IdleFront);
    ShrinkAway(false);
  }
}

void PassengerGridView::Play(const char* state) {
  if (_animator) _animator->Play(state);
}

void PassengerGridView::ShrinkAway(bool destroyAtEnd) {
  // leaving_ lets only one exit run, so a final state reached after the ticket was used cannot
  // start a second tween.
  if (leaving_ || !_renderer) return;
  leaving_ = true;
  engine::SceneObject* self = &Object();
  auto tween = GetEngine().Tweens().Scale(*_renderer, engine::Vector3{}, ShrinkSeconds);
  tween->SetDelay(ShrinkDelaySeconds).SetEase(destroyAtEnd ? engine::Ease::InOutBack : engine::Ease::InExpo);
  tween->OnComplete([self, destroyAtEnd] {
    // The view may be destroyed before the tween ends, 0.7 seconds after it was started (0.2 delay
    // plus 0.5), and must not be destroyed or hidden again then.
    if (self->IsDestroyed()) return;
    if (destroyAtEnd) {
      self->Destroy();
    } else {
      // A hidden view keeps its entity subscriptions until it is destroyed.
      self->SetActive(false);
    }
  });
}

void PassengerGridView::UpdateWorldPositionToGrid(CellPosition cell, bool instant) {
  _targetPos = GridMath::GridToWorldPosition(ToVector(cell));
  const engine::Vector3 here = Object().LocalPosition();
  const engine::Vector2 current = GridMath::WorldToGridPosition(here);
  // From column 2 to 4 _right is true, from 4 to 2 it is false; a move that keeps the row leaves
  // _up false. Both must be set before the animation is chosen at the end of this method.
  _right = current.x < static_cast<float>(cell.x);
  _up = current.y < static_cast<float>(cell.y);
  // Fires once per cell change, and the routine started below fires the matching unlock.
  if (_signalBus) _signalBus->Fire(CoreGameSignals::LockSimulationTick{});
  // The distance is used as the speed, so a walk of 1.5 units runs at 1.5 per second and, like one
  // of any other length, takes one second of provider time.
  _speed = instant ? InstantSpeed : (_targetPos - here).Length();
  if (routineRunner && _signalBus) routineRunner->StartRoutine(ReleaseClockLater(_signalBus));
  // The state may be the same as before, but the direction can have turned, so the walk animation
  // is chosen again.
  if (observedEntity_) UpdateAnimationState(observedEntity_->ActiveState());
}

void PassengerGridView::Update() {
  SortRenderers();
  // On the dragged layer the finger sets the position; moving the view here would pull it back
  // towards its cell each frame.
  if (!observedEntity_ || Object().Layer() == engine::Layers::Index(DraggedObjectsLayer)) return;
  const engine::Vector3 here = Object().LocalPosition();
  const engine::Vector3 delta = _targetPos - here;
  const float distance = delta.Length();
  const float step = _speed * (_timeProvider ? _timeProvider->DeltaTime() : 0.0f);
  // Lands exactly on the target once the rest fits into one step, which prevents overshooting and
  // a division by zero distance. With 0.3 left and a step of 0.1 the view covers a third of delta;
  // with 0.05 left it snaps.
  Object().SetLocalPosition(distance <= step ? _targetPos : here + delta * (step / distance));
  // No positive float is smaller than denorm_min, so this is true only at a distance of exactly
  // zero, which the snap above produces. The walk cycle then stops although the entity's state is
  // still a walking one.
  if (IsWalking(observedEntity_->ActiveState()) &&
      (_targetPos - Object().LocalPosition()).Length() < std::numeric_limits<float>::denorm_min()) {
    Play(_up ? PassengerAnimations::IdleBack : PassengerAnimations::IdleFront);
  }
}

void PassengerGridView::OnConsumableApplied(ConsumableType type) {
  if (const char* key = IconKey(type)) {
    // An icon that is not loaded is skipped with a warning; the power-up itself is not affected.
    if (assetProvider && assetProvider->IsLoaded(key)) {
      engine::SceneObject* icon = assetProvider->GetAssetInstance(key);
      icon->SetParent(&Object());
      icon->SetLocalPosition(iconStartPosition);
      if (auto* renderer = icon->GetComponentInChildren<engine::SpriteRenderer>(true)) powerUps.push_back(renderer);
      // An enlarged passenger hides its icons, so one that arrives meanwhile starts hidden;
      // ScaleDown shows it.
      if (scaledUp_) icon->SetActive(false);
    } else {
      engine::Log::Warning(std::string("[PassengerGridView]: ") + key + " is not loaded");
    }
  } else if (type == ConsumableType::VIP_TICKET) {
    // The rise takes 0.7 seconds, as long as the shrink with its delay, so the ticket has finished
    // when the view is destroyed.
    HoldUpTicket();
    ShrinkAway(true);
  } else if (type == ConsumableType::KEY_CHARACTER_TOGGLE) {
    // The flag is read again from the entity, so the same event can show the icon or hide it.
    ShowKeyIcon(IsKeyCharacter());
  }
  LayoutIcons();
}

void PassengerGridView::HoldUpTicket() {
  if (!_vipTicket || !GetScene().HasEngine()) return;
  engine::SceneObject& ticket = *_vipTicket;
  const engine::Vector3 start = ticket.LocalPosition();
  ticket.SetActive(true);
  ticket.SetLocalScale(engine::Vector3{0.3f, 0.3f, 1.0f});
  auto& tweens = GetEngine().Tweens();
  tweens.Scale(ticket, engine::Vector3{1.0f, 1.0f, 1.0f}, TicketPopSeconds)->SetEase(engine::Ease::OutBack);
  tweens.MoveLocal(ticket, start + engine::Vector3{0.0f, TicketRise, 0.0f}, TicketRiseSeconds)
      ->SetEase(engine::Ease::OutQuad);
  if (auto* renderer = ticket.GetComponent<engine::SpriteRenderer>()) {
    // One above the passenger's own icons, which SortRenderers places at Icon plus the passenger's
    // order.
    renderer->sortingOrder = BoardLayers::Icon + BoardLayers::PassengerOrder(Object().Position().y) + 1;
    tweens.Fade(*renderer, 0.0f, TicketRiseSeconds - TicketFadeDelay)
        ->SetDelay(TicketFadeDelay)
        .SetEase(engine::Ease::InQuad);
  }
}

// Fills two columns row by row. A single icon stays at iconStartPosition; from two on, the columns
// are centred by a shift of 0.5, so three icons get the offsets (-0.5, 0), (0.5, 0) and (-0.5, 1).
void PassengerGridView::LayoutIcons() {
  auto visible = [](const engine::SpriteRenderer* icon) { return icon && icon->Object().ActiveSelf(); };
  const auto shown = std::count_if(powerUps.begin(), powerUps.end(), visible);
  const float shift = shown < 2 ? 0.0f : 0.5f;
  int column = 0;
  int row = 0;
  for (engine::SpriteRenderer* icon : powerUps) {
    // A hidden icon (the key icon of a passenger that is no longer a key
    // character) keeps no place in the grid.
    if (!visible(icon)) continue;
    icon->Object().SetLocalPosition(iconStartPosition +
                                    engine::Vector3{static_cast<float>(column) - shift, static_cast<float>(row), 0.0f});
    column = 1 - column;
    if (column == 0) ++row;
  }
}

// Empty without a _renderer, so the loops over it simply do nothing.
std::vector<engine::SpriteRenderer*> PassengerGridView::CharacterRenderers() const {
  if (!_renderer) return {};
  return _renderer->GetComponentsInChildren<engine::SpriteRenderer>(true);
}

// The order depends on the world y, so Update calls this each frame, even during a drag. The child
// named "Shadow" goes one step lower to stay behind the body.
void PassengerGridView::SortRenderers() {
  const int order = BoardLayers::PassengerOrder(Object().Position().y);
  for (auto* renderer : CharacterRenderers()) {
    renderer->sortingOrder = renderer->Object().Name() == "Shadow" ? order - 1 : order;
  }
  for (auto* icon : powerUps) {
    if (icon) icon->sortingOrder = BoardLayers::Icon + order;
  }
}

void PassengerGridView::ScaleUp() {
  // Remembered so that OnConsumableApplied can hide icons added while the passenger is enlarged.
  scaledUp_ = true;
  if (_renderer) _renderer->SetLocalScale(originalScale * DropTargetScale);
  for (auto* renderer : CharacterRenderers()) renderer->Material().drawingOrder = DropTargetDrawingOrder;
  for (auto* icon : powerUps) {
    if (icon) icon->Object().SetActive(false);
  }
  if (_keyCharacterIcon && IsKeyCharacter()) _keyCharacterIcon->SetActive(false);
}

void PassengerGridView::ScaleDown() {
  scaledUp_ = false;
  if (_renderer) _renderer->SetLocalScale(originalScale);
  for (auto* renderer : CharacterRenderers()) renderer->Material().drawingOrder = -1;
  for (auto* icon : powerUps) {
    if (icon) icon->Object().SetActive(true);
  }
  // Has to follow the loop, which shows every listed icon, the key icon included; this line hides
  // it again for a passenger that is no longer a key character.
  if (_keyCharacterIcon) _keyCharacterIcon->SetActive(IsKeyCharacter());
}

void PassengerGridView::SetTransparent() {
  transparent_ = true;
  // A white tint leaves the colours as they are, and the alpha of 0.5 makes the ghost half
  // transparent.
  for (auto* renderer : CharacterRenderers()) renderer->Material().tint = engine::Color{1.0f, 1.0f, 1.0f, 0.5f};
}

// Does nothing for a view that was not set up. The handlers capture this, so they must be removed
// before the entity raises another event; the next view's Setup reverses the Unload with Reload.
void PassengerGridView::OnDestroy() {
  if (!observedEntity_) return;
  observedEntity_->Unload();
  observedEntity_->GridPositionChanged().Remove(positionToken_);
  observedEntity_->EntityStateChanged().Remove(stateToken_);
  observedEntity_->ConsumableApplied().Remove(consumableToken_);
}
