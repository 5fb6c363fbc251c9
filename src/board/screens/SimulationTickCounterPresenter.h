// SimulationTickCounterPresenter: counts the simulation ticks since the
// screen was made and shows the count in Label -- as the argument of the
// label's term when it has one ("Step {0}"), else as the number itself.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}
class ISignalBus;

class SimulationTickCounterPresenter final : public engine::Component {
 public:
  // Authored.
  engine::Text* Label = nullptr;

  int CurrentTickNumber() const { return _currentTickNumber; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSimulationTick();
  void Show();

  ISignalBus* _signalBus = nullptr;
  int _currentTickNumber = 0;
  bool subscribed_ = false;
};
