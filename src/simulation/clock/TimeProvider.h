// TimeProvider: counts rendered frames while the simulation runs and is not
// held, and fires CoreGameSignals.SimulationTick every 30 counted frames at
// scale 1. The frame counter is never reset, so after a restart the next
// tick comes at the next multiple.
#pragma once

#include <cstdint>

#include "engine/di/Container.h"
#include "engine/frame/FrameLoop.h"
#include "signals/ISignalBus.h"
#include "simulation/clock/ITimeProvider.h"

class TimeProvider final : public ITimeProvider, public engine::IPerFrame {
 public:
  static constexpr std::int32_t TicksPerSecond = 30;
  static constexpr std::int32_t TicksPerSimulationTick = 30;

  TimeProvider(ISignalBus& signalBus, const engine::FrameLoop& frameLoop);
  ~TimeProvider() override;
  TimeProvider(const TimeProvider&) = delete;
  TimeProvider& operator=(const TimeProvider&) = delete;

  bool SimulationRunning() const override { return simulationRunning_; }
  void StartSimulation() override { simulationRunning_ = true; }
  void StopSimulation() override { simulationRunning_ = false; }
  float DeltaTime() const override { return static_cast<float>(frameLoop_.DeltaTime()); }
  float SimulationTickScale() const override { return simulationTickScale_; }
  void SetSimulationTickScale(float scale) override { simulationTickScale_ = scale; }

  // Once per rendered frame.
  void Tick();
  void OnFrame() override { Tick(); }

  std::int32_t CurrentTicks() const { return _currentTicks; }
  std::int32_t HoldCount() const { return _countdownLatch; }

 private:
  void OnLock();
  void OnUnlock();

  ISignalBus& signalBus_;
  const engine::FrameLoop& frameLoop_;
  float simulationTickScale_ = 1.0f;  // 1
  bool simulationRunning_ = false;    // false
  std::int32_t _currentTicks = 0;     // 0
  std::int32_t _countdownLatch = 0;   // 0
};
