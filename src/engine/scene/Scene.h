// Scene: owns every SceneObject, keeps the root order, runs the components'
// life cycle and applies destruction at a defined point (FlushDestroyed, at
// the end of each frame). Also knows the screen: its size in pixels and the
// UI canvas scale that maps the 1080 x 1920 reference resolution onto it.
//
// Update order within a frame: pending Start calls, then Update of every
// enabled component of every active object in hierarchy order; LateUpdate
// likewise. Objects made during a pass first update in the next frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Engine;

class Scene final {
 public:
  static constexpr float ReferenceWidth = 1080.0f;
  static constexpr float ReferenceHeight = 1920.0f;

  explicit Scene(Engine* engine = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const;
  bool HasEngine() const { return engine_ != nullptr; }

  // A new active object, a root (last place) unless a parent is given.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Same, with a UI rectangle.
  SceneObject& CreateUIObject(std::string name, SceneObject* parent = nullptr);

  const std::vector<SceneObject*>& Roots() const { return roots_; }
  // The first active, not destroyed object with this name, depth first
  // over the roots in order; a path ("Canvas/Panel") is looked up below an
  // active root of that first name.
  SceneObject* Find(std::string_view nameOrPath) const;
  // Every live object in hierarchy order (depth first, roots in order).
  std::vector<SceneObject*> AllObjects(bool includeInactive) const;

  void Update();
  void LateUpdate();
  // Applies pending destruction (OnDisable, OnDestroy, detaching, freeing
  // components), children before parents.
  void FlushDestroyed();
  size_t LiveObjectCount() const;

  // Screen and canvas.
  Vector2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }
  // Pixels per canvas unit: the reference resolution fitted into the screen.
  float CanvasScale() const;
  // The root canvas's size in canvas units (covers the whole screen).
  Vector2 CanvasSize() const;

  // Life-cycle plumbing used by SceneObject and the template instantiator.
  void RefreshActivation(SceneObject& root);
  void BeginConstruction(SceneObject& root);
  void EndConstruction(SceneObject& root);
  void RequestDestroy(SceneObject& object);

 private:
  friend class SceneObject;
  void Collect(SceneObject& object, std::vector<SceneObject*>& out, bool includeInactive) const;
  void Teardown(SceneObject& object);

  Engine* engine_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // every shell ever made
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> pendingDestroy_;
  Vector2 screenSize_{540.0f, 960.0f};
  bool shuttingDown_ = false;
};

}  // namespace engine
