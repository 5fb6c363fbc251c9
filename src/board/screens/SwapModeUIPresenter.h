// SwapModeUIPresenter: the swap screen ("UI/SwapModeUI.prefab"). Shows the
// level's counters when it is made -- the turns (slider and number, which do
// not change in this phase), the swaps left, the key characters out of the
// total -- and the undo button with the undos left; follows swaps, undos and
// deboarded key characters; turns its buttons into signals. Its buttons call
// the operations by template bindings ("SwapModeUIPresenter.StartSimulation").
#pragma once

#include "engine/scene/Component.h"
#include "signals/CoreGameSignals.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
class IGameModel;
class ISignalBus;
class ISwapHistory;

class SwapModeUIPresenter final : public engine::Component {
 public:
  // Authored.
  engine::Slider* TimeProgress = nullptr;  // 0 .. TotalSwaps, at the maximum
  engine::Text* TimeText = nullptr;        // RemainingTurns
  engine::Text* SwapCountText = nullptr;   // swaps left
  engine::Text* WinConditionText = nullptr;
  engine::Text* ReRunText = nullptr;  // undos left
  engine::Button* undoButton = nullptr;

  void StartSimulation();
  void Undo();
  void Help();
  void OpenSettings();
  void SendDebugSimulationTick();

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnUsedSwapChanged();
  void OnEntityDeboarded(const CoreGameSignals::EntityDeboarded& signal);
  void ShowSwapsLeft();
  void ShowUndo();
  void ShowKeyCharacters();

  ISignalBus* _signalBus = nullptr;
  ISwapHistory* swapHistory = nullptr;
  IGameModel* _model = nullptr;
  bool subscribed_ = false;
};
