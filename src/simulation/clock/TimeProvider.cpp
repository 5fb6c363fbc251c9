/*
 * Turns frames into SimulationTick signals under control of the bus: start and stop signals set
 * simulationRunning_, lock and unlock signals move a hold count. Tick looks at both before
 * counting, so frames passed while stopped or held are not made up later.
 */
#include "simulation/clock/TimeProvider.h"

#include <cmath>

#include "signals/CoreGameSignals.h"

TimeProvider::TimeProvider(ISignalBus& signalBus, const engine::FrameLoop& frameLoop)
    : signalBus_(signalBus), frameLoop_(frameLoop) {
  signalBus_.Subscribe<CoreGameSignals::StartSimulationTimer>(this, &TimeProvider::StartSimulation);
  signalBus_.Subscribe<CoreGameSignals::StopSimulationTimer>(this, &TimeProvider::StopSimulation);
  signalBus_.Subscribe<CoreGameSignals::LockSimulationTick>(this, &TimeProvider::OnLock);
  signalBus_.Subscribe<CoreGameSignals::UnlockSimulationTick>(this, &TimeProvider::OnUnlock);
}

TimeProvider::~TimeProvider() {
  signalBus_.TryUnsubscribe<CoreGameSignals::StartSimulationTimer>(this, &TimeProvider::StartSimulation);
  signalBus_.TryUnsubscribe<CoreGameSignals::StopSimulationTimer>(this, &TimeProvider::StopSimulation);
  signalBus_.TryUnsubscribe<CoreGameSignals::LockSimulationTick>(this, &TimeProvider::OnLock);
  signalBus_.TryUnsubscribe<CoreGameSignals::UnlockSimulationTick>(this, &TimeProvider::OnUnlock);
}

void TimeProvider::Tick() {
  if (_countdownLatch > 0 || !simulationRunning_) return;
  ++_currentTicks;
  // In 32-bit floats, so a scale whose product with 30 is not whole fires
  // only at exact multiples of the product.
  const float framesPerTick = simulationTickScale_ * static_cast<float>(TicksPerSimulationTick);
  // At scale 0.5 the product is 15 and ticks fall on frames 15, 30 and 45; at 1.25 it is 37.5 and
  // they fall on 75 and 150.
  if (std::fmod(static_cast<float>(_currentTicks), framesPerTick) == 0.0f && simulationRunning_) {
    signalBus_.Fire(CoreGameSignals::SimulationTick{});
  }
}

void TimeProvider::OnLock() { ++_countdownLatch; }

void TimeProvider::OnUnlock() {
  // Holds nest, so two locks need two unlocks; a surplus unlock is ignored and cannot cancel a
  // later lock.
  if (_countdownLatch > 0) --_countdownLatch;
}
