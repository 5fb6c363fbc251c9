// InventoryWidget: one owned item of the inventory screen: its picture, its
// name and the uses left, written with three digits ("007"); the picture of
// an item with none left is faded.
//
// While a consumable slot waits for an item (UISignals.
// TriggerInventoryItemSelectionSignal) the item shakes about its centre
// (3 s shakes of strength 5, repeated without end); the choice or its
// cancellation stops every item and stands it upright.
//
// Select (the item's button): while a slot waits, cancels the waiting (which
// stops the shaking), clicks and opens the item selection pop-up, whose
// action assigns the item to the slot (UISignals.
// OnInventoryItemSelectionSignal with its id) and sends its picture flying
// away; otherwise opens the item information pop-up.
//
// Template fields: `itemImage` (Image), `displayName`, `quantity` (Texts).
#pragma once

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/util/ScopedConnection.h"
#include "signals/UISignals.h"
#include "signals/values/CatalogItem.h"

class IAssetProvider;
class ISignalBus;

class InventoryWidget final : public engine::Component {
 public:
  static constexpr double ShakeSeconds = 3.0;
  static constexpr float ShakeStrength = 5.0f;
  static constexpr int ShakeVibrato = 10;
  static constexpr float ShakeRandomness = 90.0f;
  static constexpr float OutOfStockAlpha = 0.45f;

  // Authored.
  engine::Image* itemImage = nullptr;
  engine::Text* displayName = nullptr;
  engine::Text* quantity = nullptr;

  // The uses left and the item; the fly-away copies go on `effects`
  // (default: the item's own parent).
  void Setup(int uses, const CatalogItem& item, engine::SceneObject* effects = nullptr);
  void Select();

  const std::string& ItemId() const { return itemId; }
  const CatalogItem& Item() const { return catalogItem; }
  bool Triggered() const { return triggered; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadPicture(std::string key);
  void StartShaking();
  void StopShaking();
  void FlyAway();

  IAssetProvider* assets_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  ISignalBus* signalBus_ = nullptr;
  engine::SceneObject* effects_ = nullptr;
  engine::RoutineHandle pictureLoad_;
  std::vector<engine::ScopedConnection> connections_;
  std::string itemId;
  CatalogItem catalogItem;
  bool triggered = false;
};
