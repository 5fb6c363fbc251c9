/*
 * Binds the simulation's interfaces to their classes, each with a lambda that resolves the
 * constructor arguments from the container. The game model sits at the centre: it needs the map
 * loader, which needs the passenger and tile modifier factories, while the path finder, swap
 * history and tick manager in turn resolve the model. Lambdas name interfaces bound further down,
 * so they can run only once Install has made those bindings.
 */
#include "simulation/composition/SimulationBindings.h"

#include "engine/frame/FrameLoop.h"
#include "engine/routines/IRoutineRunner.h"
#include "signals/ISignalBus.h"
#include "simulation/blockers/MapTileModifierFactory.h"
#include "simulation/clock/GridEntityTickManager.h"
#include "simulation/clock/TimeProvider.h"
#include "simulation/level/JsonMapLoader.h"
#include "simulation/level/MapExporter.h"
#include "simulation/level/PassengerFactory.h"
#include "simulation/model/GameModel.h"
#include "simulation/model/SwapHistory.h"
#include "simulation/passengers/DefaultPassengerStateMachine.h"
#include "simulation/passengers/EntityStateFactory.h"
#include "simulation/paths/GridPathFinder.h"

namespace SimulationBindings {

void Install(engine::Container& container) {
  using engine::Container;
  container.BindSingle<IGameModel, GameModel>([](Container& c) {
    return std::make_unique<GameModel>(c.Resolve<ISignalBus>(), c.Resolve<IMapLoader>(),
                                       c.Resolve<engine::IRoutineRunner>());
  });
  container.BindSingle<IMapLoader, JsonMapLoader>([](Container& c) {
    return std::make_unique<JsonMapLoader>(c.Resolve<IPassengerFactory>(), c.Resolve<ISignalBus>(),
                                           c.Resolve<IMapTileModifierFactory>());
  });
  container.BindSingle<IMapExporter, MapExporter>([](Container&) { return std::make_unique<MapExporter>(); });
  // The factory gets the container itself, not resolved parts. Making the game model makes the map
  // loader and then this factory, so resolving IGameModel or IPathFinder in this lambda would lead
  // back to a model still under construction.
  container.BindSingle<IPassengerFactory, PassengerFactory>(
      [](Container& c) { return std::make_unique<PassengerFactory>(c); });
  container.BindSingle<IEntityStateFactory, EntityStateFactory>(
      [](Container& c) { return std::make_unique<EntityStateFactory>(c); });
  container.BindSingle<IPathFinder, GridPathFinder>(
      [](Container& c) { return std::make_unique<GridPathFinder>(c.Resolve<IGameModel>()); });
  // Every interface of the clock, and the per-frame role (start-up entry).
  container.BindSingle<TimeProvider>([](Container& c) {
    return std::make_unique<TimeProvider>(c.Resolve<ISignalBus>(), c.Resolve<engine::FrameLoop>());
  });
  // The interface and the per-frame entry both refer to the one TimeProvider binding, so
  // StartSimulation called through ITimeProvider starts the same clock that counts the frames.
  container.BindAlias<ITimeProvider, TimeProvider>();
  container.AddPerFrameEntry<TimeProvider>();
  // The one transient binding here: each request gets a definition of its own.
  container.BindTransient<IStateMachineDefinition, DefaultPassengerStateMachine>(
      [](Container& c) { return std::make_unique<DefaultPassengerStateMachine>(c.Resolve<IEntityStateFactory>()); });
  container.BindSingle<ISwapHistory, SwapHistory>(
      [](Container& c) { return std::make_unique<SwapHistory>(c.Resolve<IGameModel>(), c.Resolve<ISignalBus>()); });
  container.BindSingle<IGridEntityTickManager, GridEntityTickManager>([](Container& c) {
    // The game model counts each turn before the passengers act on it, so
    // it must hear the tick first: it is made, and subscribes, before the
    // tick manager, whoever asks for the tick manager first.
    c.Resolve<IGameModel>();
    return std::make_unique<GridEntityTickManager>(c.Resolve<ISignalBus>());
  });
  container.BindSingle<IMapTileModifierFactory, MapTileModifierFactory>(
      [](Container&) { return std::make_unique<MapTileModifierFactory>(); });
}

}  // namespace SimulationBindings
