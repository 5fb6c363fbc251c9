// MapSelectionButtonPresenter: a plain level button holding one fixed level
// definition (`MapDefinition`, a text asset). SelectMap selects that level
// as level 0 and starts the swap mode, without the energy gate or a state
// move: for test scenes that play one level.
#pragma once

#include <memory>

#include "engine/assets/TextAsset.h"
#include "engine/scene/Component.h"

class ISignalBus;

class MapSelectionButtonPresenter final : public engine::Component {
 public:
  std::shared_ptr<const engine::TextAsset> MapDefinition;

  void SelectMap();

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 private:
  ISignalBus* signalBus_ = nullptr;
};
