// SimulationModeUIPresenter: the simulation screen
// ("UI/SimulationModeUI.prefab"). Shows the turns left (the slider's maximum
// is the turn count when the screen is made), the swaps left and the key
// characters out of the total, and follows them tick by tick. The pause
// toggle (on = paused) stops and starts the simulation clock, and shows the
// clock's state when something else stops or starts it, without firing a
// signal of its own (toggleHack). Two shutter bars open in the screen's first
// frame and close again before the evaluation (CoreGameSignals.CloseShutter).
#pragma once

#include "engine/scene/Component.h"
#include "signals/CoreGameSignals.h"

namespace engine {
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine
class IGameModel;
class ISignalBus;

class SimulationModeUIPresenter final : public engine::Component {
 public:
  static constexpr double ShutterSeconds = 0.75;
  static constexpr double CloseShutterDelay = 1.25;

  // Authored.
  engine::Slider* TimeProgress = nullptr;  // 0 .. the turns at creation
  engine::Text* TimeText = nullptr;
  engine::Text* SwapCountText = nullptr;
  engine::Text* WinConditionText = nullptr;
  engine::Toggle* PlayPause = nullptr;
  engine::Image* topBar = nullptr;  // shutters; their pivots sit at the screen's edges
  engine::Image* bottomBar = nullptr;

  // True while the screen itself sets PlayPause.
  bool toggleHack = false;

  void OnToggleValueChange(bool isOn);
  void OpenSettings();

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSimulationTick();
  void OnUsedSwapChanged();
  void OnEntityDeboarded(const CoreGameSignals::EntityDeboarded& signal);
  void OnStartSimulationTimer();
  void OnStopSimulationTimer();
  void OnCloseShutter();
  void ShowTurns();
  void ShowSwapsLeft();
  void ShowKeyCharacters();
  void ShowPaused(bool paused);
  // Tweens both shutters' height (scale y) to `to`.
  void MoveShutters(float to, double delay);

  ISignalBus* _signalBus = nullptr;
  IGameModel* _gameModel = nullptr;
  IGameModel* model = nullptr;
  int maxTurns_ = 0;
  bool subscribed_ = false;
  bool shutterSubscribed_ = false;
};
