/*
 * Creates the five states up front in their fixed order and hands each out once, passing ownership
 * to the caller; after Final it returns null, so a chain cannot be restarted.
 */
#include "simulation/passengers/DefaultPassengerStateMachine.h"

DefaultPassengerStateMachine::DefaultPassengerStateMachine(IEntityStateFactory& factory) {
  for (EntityStateKind kind : {EntityStateKind::WaitToRaise, EntityStateKind::WaitToWalk, EntityStateKind::WalkToAisle,
                               EntityStateKind::WalkToExit, EntityStateKind::Final}) {
    states_.push_back(factory.Create(kind));
  }
}

std::unique_ptr<IEntityState> DefaultPassengerStateMachine::GetNextState() {
  if (states_.empty()) return nullptr;
  auto next = std::move(states_.front());
  states_.pop_front();
  return next;
}
