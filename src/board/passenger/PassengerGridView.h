// PassengerGridView: one passenger (or other grid entity) on the board. It
// observes its entity's three events and animates what the model decides:
// the animation of the entity's state, a one-second slide to each new cell
// (a jump after a teleport), the key-character and booster icons, and the
// shrink when the passenger leaves (a VIP passenger holds up its golden
// ticket as it goes). Each cell change holds the simulation clock
// (LockSimulationTick) and releases it one second later, so the model
// never runs ahead of the picture. Drag-and-drop and the boosters enlarge
// it as a drop target (ScaleUp / ScaleDown); the copy left behind while
// dragging is drawn half transparent (SetTransparent).
//
// Structure of a passenger template (see content/GameElements):
//   <root>            PassengerGridView, Animator, BoxCollider2D
//     Character       `_renderer`: at the feet (0, -1.47); scaled for drop
//                     targets and the shrink away
//       Shadow        SpriteRenderer, still while the figure bobs
//       Rig           moved, tilted and squashed by the animations
//         Body        SpriteRenderer with the pose sprite
//     KeyIcon         `_keyCharacterIcon`, at `iconStartPosition`
//     VipTicket       `_vipTicket` (inactive): the golden ticket over the head
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/util/Event.h"
#include "signals/values/ConsumableType.h"
#include "simulation/grid/CellPosition.h"

namespace engine {
class Animator;
class IRoutineRunner;
class SpriteRenderer;
}  // namespace engine
class IAssetProvider;
class IEntityState;
class IGridEntity;
class ISignalBus;
class ITimeProvider;

class PassengerGridView final : public engine::Component {
 public:
  static constexpr const char* DraggedObjectsLayer = "DraggedObjects";
  static constexpr float DropTargetScale = 1.6f;
  static constexpr int DropTargetDrawingOrder = 3999;
  static constexpr double ClockHoldSeconds = 1.0;
  static constexpr float InstantSpeed = 2147483648.0f;

  // Attaches the view to its entity (the board calls it once).
  void Setup(IGridEntity& entity);
  IGridEntity* ObservedEntity() const { return observedEntity_; }

  // Handlers of the entity's events.
  void UpdateAnimationState(IEntityState* state);
  void UpdateWorldPositionToGrid(CellPosition cell, bool instant);
  void OnConsumableApplied(ConsumableType type);

  void ShowKeyIcon(bool enable);
  void ScaleUp();
  void ScaleDown();
  void SetTransparent();

  // Read access for the board, drag-and-drop and tests.
  engine::Animator* GetAnimator() const { return _animator; }
  engine::SceneObject* Renderer() const { return _renderer; }
  engine::SceneObject* KeyCharacterIcon() const { return _keyCharacterIcon; }
  const std::vector<engine::SpriteRenderer*>& PowerUps() const { return powerUps; }
  engine::Vector3 IconStartPosition() const { return iconStartPosition; }
  engine::Vector3 TargetPosition() const { return _targetPos; }
  engine::Vector3 OriginalScale() const { return originalScale; }
  float Speed() const { return _speed; }
  bool MovingUp() const { return _up; }
  bool MovingRight() const { return _right; }
  bool IsScaledUp() const { return scaledUp_; }
  bool IsTransparent() const { return transparent_; }
  engine::SceneObject* VipTicket() const { return _vipTicket; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlayForState(IEntityState* state, bool randomStart);
  void Play(const char* state);
  void ShrinkAway(bool destroyAtEnd);
  void LayoutIcons();
  void HoldUpTicket();
  void SortRenderers();
  std::vector<engine::SpriteRenderer*> CharacterRenderers() const;
  bool IsKeyCharacter() const;
  const std::string& AssetIdForMessages() const;

  // Authored.
  engine::Animator* _animator = nullptr;
  engine::SceneObject* _keyCharacterIcon = nullptr;
  engine::SceneObject* _renderer = nullptr;
  engine::SceneObject* _vipTicket = nullptr;  // optional: held up over the head as a VIP ticket is applied
  float _animatorSpeed = 1.5f;                // 1.5

  // Services.
  ISignalBus* _signalBus = nullptr;
  engine::IRoutineRunner* routineRunner = nullptr;
  IAssetProvider* assetProvider = nullptr;
  ITimeProvider* _timeProvider = nullptr;

  IGridEntity* observedEntity_ = nullptr;
  engine::Vector3 _targetPos;
  float _speed = 0.0f;
  bool _up = false;
  bool _right = false;
  engine::Vector3 iconStartPosition;
  std::vector<engine::SpriteRenderer*> powerUps;
  engine::Vector3 originalScale{0.3f, 0.3f, 0.3f};
  bool scaledUp_ = false;
  bool transparent_ = false;
  bool leaving_ = false;

  engine::Event<CellPosition, bool>::Token positionToken_ = 0;
  engine::Event<IEntityState*>::Token stateToken_ = 0;
  engine::Event<ConsumableType>::Token consumableToken_ = 0;
};
