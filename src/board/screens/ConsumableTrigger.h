// ConsumableTrigger: one booster button of the phase screens, for the
// loadout slot `index`. It shows the slot's booster with its uses left
// (two digits, "04"), a plus sign and a faded picture when none is left,
// and an empty face when the slot holds nothing (then it takes no taps).
//
// A tap selects the booster (the next tap on the board applies it) and a
// second tap takes the selection back; a tap with no use left opens the
// item store. A drag lifts a copy of the picture that grows with a bounce
// and follows the finger over the board, enlarging the passenger under it;
// the release applies the booster there. Every button answers the outcome:
// on an application the copy shrinks away, on a cancel it flies back to its
// button, each with its sound. The counts follow every inventory update.
//
// The platform's touch facility keeps a finger that came down on a control
// from the board, so the lift of the selecting tap never reaches the
// consumable system as a finger lift; the button reports it itself right
// after the selection, which is the lift the system ignores.
//
// Template fields: `index`, `image` (Image), `plus`, `circle`, `empty`,
// `selected` (objects; `selected` marks a tapped button and may be left
// out), `quantity` (Text), `button` (Button, bound to
// "ConsumableTrigger.Tap"), `pause` (opening the shop from here pauses the
// simulation clock).
#pragma once

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "signals/BackendSignals.h"
#include "signals/CoreGameSignals.h"
#include "signals/values/ConsumableType.h"

namespace engine {
class Button;
}
class I2DPhysics;
class IAssetProvider;
class ICatalogService;
class IGameModel;
class IInventoryService;
class IPlayerDataService;
class ISignalBus;
class PassengerGridView;

class ConsumableTrigger final : public engine::Component,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
 public:
  static constexpr const char* DraggedObjectsLayer = "DraggedObjects";
  static constexpr float DragScale = 1.5f;
  static constexpr double GrowSeconds = 0.5;
  static constexpr double ShrinkSeconds = 0.5;
  static constexpr double ReturnSeconds = 0.5;
  static constexpr double ReturnShrinkDelay = 0.25;
  static constexpr double ReturnShrinkSeconds = 0.25;
  static constexpr float InactiveAlpha = 0.5f;

  // Authored.
  int index = 0;
  engine::Image* image = nullptr;
  engine::SceneObject* plus = nullptr;
  engine::SceneObject* circle = nullptr;
  engine::Text* quantity = nullptr;
  engine::SceneObject* empty = nullptr;
  engine::SceneObject* selected = nullptr;
  engine::Button* button = nullptr;
  bool pause = false;

  void Tap();
  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

  ConsumableType Type() const { return type; }
  bool Active() const { return active; }
  bool Triggered() const { return triggered; }
  bool Dragging() const { return drag; }
  engine::SceneObject* DraggedCopy() const { return draggableObject; }
  PassengerGridView* Highlighted() const { return targetObject; }
  // The copy's motion has ended (it destroyed the copy): a new drag may lift one.
  void ForgetCopy() { draggableObject = nullptr; }

  // Uses written with at least two digits ("04", "12").
  static std::string TwoDigits(int uses);

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Setup();
  void RefreshCount();
  void ShowSelected();
  engine::Routine LoadPicture(std::string key);
  void OnApplied();
  void OnCancelled();
  void Highlight(engine::Vector2 screen);
  void Unhighlight();
  engine::Vector2 LocalOnScreenRoot(engine::Vector2 screen) const;
  engine::Vector2 ScreenCentre() const;
  engine::SceneObject& DragLayer() const;

  ISignalBus* _signalBus = nullptr;
  IPlayerDataService* playerData_ = nullptr;
  ICatalogService* catalog_ = nullptr;
  IInventoryService* inventory_ = nullptr;
  IAssetProvider* assets_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  I2DPhysics* physics_ = nullptr;
  IGameModel* model_ = nullptr;

  ConsumableType type = ConsumableType::EMPTY;
  bool active = false;
  bool triggered = false;
  bool drag = false;
  engine::SceneObject* draggableObject = nullptr;
  PassengerGridView* targetObject = nullptr;
  bool willDestroy = false;
  bool subscribed_ = false;
  engine::RoutineHandle pictureLoad_;
};
