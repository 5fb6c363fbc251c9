// ITimeProvider: the simulation clock.
#pragma once

class ITimeProvider {
 public:
  virtual ~ITimeProvider() = default;
  virtual bool SimulationRunning() const = 0;
  virtual void StartSimulation() = 0;
  virtual void StopSimulation() = 0;
  // The engine's duration of the last frame, in seconds.
  virtual float DeltaTime() const = 0;
  // Frames per simulation tick, in units of 30 frames.
  virtual float SimulationTickScale() const = 0;
  virtual void SetSimulationTickScale(float scale) = 0;
};
