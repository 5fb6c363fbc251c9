/*
 * Converts a screen position to a world point with the active map's camera.
 */
#include "board/input/BoardPicking.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "simulation/grid/IMap.h"

namespace BoardPicking {

std::optional<engine::Vector3> TouchToWorld(const IMap* map, engine::Vector2 screen) {
  engine::SceneObject* cameraObject = map ? map->ActiveMapCam() : nullptr;
  // A camera object already destroyed counts as no camera, so callers must handle an empty result.
  auto* camera = cameraObject && !cameraObject->IsDestroyed() ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return std::nullopt;
  return camera->ScreenToWorld(screen);
}

}  // namespace BoardPicking
