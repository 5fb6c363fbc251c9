// EntityStateFactory: new state objects for one passenger. The states'
// collaborators (game model, path finder, signal bus) come from the
// container when a state is made, so the path finder first exists when the
// first passenger is created.
#pragma once

#include "engine/di/Container.h"
#include "simulation/passengers/IEntityStateFactory.h"

class EntityStateFactory final : public IEntityStateFactory {
 public:
  explicit EntityStateFactory(engine::Container& container) : container_(container) {}
  std::unique_ptr<IEntityState> Create(EntityStateKind kind) override;

 private:
  engine::Container& container_;
};
