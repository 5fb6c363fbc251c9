// MapSelectionOverlay: the buttons over the level map -- back to the hub,
// settings and re-centre on the current level. Its buttons call the
// operations by template bindings ("onClick": "MapSelectionOverlay.BackToHub").
#pragma once

#include "engine/scene/Component.h"

class ISignalBus;
struct GameStateTypes;

class MapSelectionOverlay final : public engine::Component {
 public:
  void BackToHub();
  void OpenSettings();
  void ReCenter();

  void Inject(engine::Container& container) override;

 private:
  ISignalBus* _signalBus = nullptr;
  const GameStateTypes* gameStates = nullptr;
};
