/*
 * Forwards scene and engine lookups to the owning object and has the scene re-evaluate activation
 * when the enabled flag really changes.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Scene& Component::GetScene() const { return object_->GetScene(); }

Engine& Component::GetEngine() const { return object_->GetScene().GetEngine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment only the flag is stored.
  if (object_) object_->GetScene().RefreshActivation(*object_);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && object_ && !object_->IsDestroyed() && object_->ActiveInHierarchy();
}

}  // namespace engine
