/*
 * Builds a script's target from the game's container, leaving board and editor at their empty
 * defaults.
 */
#include "automation/AutomationTarget.h"

#include <typeinfo>

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/signals/SignalBus.h"
#include "engine/util/TypeName.h"
#include "signals/interfaces/IGameStateMachine.h"

AutomationTarget AutomationTarget::ForGame(engine::Container& services) {
  AutomationTarget target;
  target.engine = &services.Resolve<engine::Engine>();
  // The target keeps plain pointers and a reference to the container, so the services must outlive
  // it.
  target.signals = &services.Resolve<engine::SignalBus>();
  // Resolved when asked: the machine is made when the game starts.
  target.currentState = [&services]() -> std::string {
    const IGameState* active = services.Resolve<IGameStateMachine>().ActiveState();
    return active ? engine::DemangledName(typeid(*active)) : "none";
  };
  return target;
}
