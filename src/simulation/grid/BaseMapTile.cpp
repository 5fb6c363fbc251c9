#include "simulation/grid/BaseMapTile.h"

#include "simulation/grid/IGridEntity.h"

void BaseMapTile::SetIsPriority(bool isPriority) {
  isPriority_ = isPriority;
  priorityChanged_.Invoke(isPriority);
}

void BaseMapTile::RemoveEntity() {
  // The modifier is read now, so an entity that stood here while it changed
  // keeps the difference.
  if (activeEntity_ && activeEntity_->Values()) {
    activeEntity_->Values()->StartWalkPriority -= movementPriorityModifier_;
  }
  activeEntity_ = nullptr;
}

void BaseMapTile::PlaceEntity(IGridEntity& entity) {
  if (modifier_) {
    modifier_->Apply(entity);
    modifier_->SetDurability(modifier_->Durability() - 1);
    if (modifier_->Durability() <= 0) modifier_.reset();
  }
  activeEntity_ = &entity;
  if (entity.Values()) entity.Values()->StartWalkPriority += movementPriorityModifier_;
}
