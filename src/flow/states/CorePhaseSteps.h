// CorePhaseSteps: the steps that begin and end a level's phases on the
// simulation's side (the clock, the tick manager and what the board shows of
// the phase), in the order the core game states take them. The states call
// them, and so do the designers' tool, its playground and the test fixtures
// that drive a level without the states, so none of them can drift from the
// game.
#pragma once

class IGameModel;
class IGridEntityTickManager;
class ISignalBus;
class MapView;

class CorePhaseSteps final {
 public:
  CorePhaseSteps(ISignalBus& signalBus, IGridEntityTickManager& tickManager, IGameModel& gameModel);

  // The swap state's exit: the tick manager forgets every entity.
  void ExitSwap();
  // The simulation state's entry: the clock starts (its first tick comes on
  // a later frame, so none is delivered before the entities are registered),
  // the tick manager is cleared and every entity of the active map is
  // registered with it, in the map's list order.
  void EnterSimulation();
  // A board built for the simulation phase, after its start was signalled,
  // shows the phase as a board present at the start does.
  void ShowSimulationBoard(MapView& board);
  // The simulation state's exit, whether the run ended or was abandoned: the
  // tick manager is cleared and the clock stops.
  void ExitSimulation();

 private:
  ISignalBus& signalBus_;
  IGridEntityTickManager& tickManager_;
  IGameModel& gameModel_;
};
