/*
 * Drives components through their life cycle and carries out object destruction. Each pass works
 * from a list gathered beforehand by the depth-first walk in Collect, so hooks may alter the tree
 * while the pass runs. RefreshActivation compares what a component should be with the flags
 * awoken_ and enableCalled_ and calls the hooks that close the gap; Update and LateUpdate then
 * rely on those flags. Destroyed objects wait in pendingDestroy_ until FlushDestroyed. Ownership
 * stays in objects_, while the other lists hold plain pointers into it.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Layers.h"

namespace engine {

Scene::Scene(Engine* engine) : engine_(engine) {}

Scene::~Scene() {
  // Shutdown frees without life-cycle calls: the services components were
  // given may already be gone.
  shuttingDown_ = true;
  // Components go first, newest object first, while every object still exists, so a component's
  // destructor can still reach other objects.
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) (*it)->components_.clear();
  objects_.clear();
}

Engine& Scene::GetEngine() const {
  if (!engine_) throw std::logic_error("This scene runs without an engine");
  return *engine_;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
  SceneObject& object = *objects_.back();
  roots_.push_back(&object);
  // The object is already listed as a root here, because SetParent starts by removing it from its
  // current sibling list.
  if (parent) object.SetParent(parent);
  return object;
}

SceneObject& Scene::CreateUIObject(std::string name, SceneObject* parent) {
  SceneObject& object = CreateObject(std::move(name), parent);
  object.EnsureRect();
  object.SetLayer(Layers::UI);
  return object;
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (auto* root : roots_) {
      // A root that matches but lacks the rest of the path does not end the search; a later root
      // of the same name is tried too.
      if (root->Name() != rootName || !root->ActiveInHierarchy()) continue;
      SceneObject* found = root->FindChild(nameOrPath.substr(slash + 1));
      if (found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
  }
  for (auto* object : AllObjects(false)) {
    if (object->Name() == nameOrPath) return object;
  }
  return nullptr;
}

void Scene::Collect(SceneObject& object, std::vector<SceneObject*>& out, bool includeInactive) const {
  if (object.destroyed_) return;
  // An inactive object cuts off its whole subtree. Its own flag is enough when the walk starts at
  // a root, since all ancestors have passed the same test.
  if (!includeInactive && !object.activeSelf_) return;
  out.push_back(&object);
  for (auto* child : object.children_) Collect(*child, out, includeInactive);
}

std::vector<SceneObject*> Scene::AllObjects(bool includeInactive) const {
  std::vector<SceneObject*> out;
  // objects_ also counts the shells of destroyed objects, so this is an upper bound.
  out.reserve(objects_.size());
  for (auto* root : roots_) Collect(*root, out, includeInactive);
  return out;
}

size_t Scene::LiveObjectCount() const { return AllObjects(true).size(); }

// The smaller ratio wins, so the reference area fits in both directions. A 1080 x 2400 screen
// gives min(1, 1.25) = 1 and a canvas of 1080 x 2400.
float Scene::CanvasScale() const { return std::min(screenSize_.x / ReferenceWidth, screenSize_.y / ReferenceHeight); }

Vector2 Scene::CanvasSize() const {
  const float scale = CanvasScale();
  // A screen without width or height would lead to a division by zero below.
  if (scale <= 0.0f) return {ReferenceWidth, ReferenceHeight};
  return {screenSize_.x / scale, screenSize_.y / scale};
}

void Scene::RefreshActivation(SceneObject& root) {
  if (shuttingDown_) return;
  std::vector<SceneObject*> subtree;
  Collect(root, subtree, true);
  for (auto* object : subtree) {
    std::vector<Component*> components;
    // Hooks may add components and so reallocate components_; the loop therefore runs over copied
    // pointers. A component added meanwhile gets its own refresh from Attach.
    for (auto& c : object->components_) components.push_back(c.get());
    for (auto* c : components) {
      // Evaluated anew for each component, as the hooks of the previous one may have deactivated
      // or destroyed the object.
      const bool live = !object->destroyed_ && !object->constructing_ && object->ActiveInHierarchy();
      if (live && !c->awoken_) {
        // Set before the call, so a nested refresh started inside Awake does not call it again.
        // Awake does not depend on enabled_.
        c->awoken_ = true;
        c->Awake();
      }
      // Awake may have switched the object off since live was computed, hence the second hierarchy
      // check.
      const bool should = live && c->enabled_ && c->awoken_ && object->ActiveInHierarchy();
      if (should && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
      } else if (!should && c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
    }
  }
}

void Scene::BeginConstruction(SceneObject& root) {
  root.constructing_ = true;
  for (auto* child : root.children_) BeginConstruction(*child);
}

void Scene::EndConstruction(SceneObject& root) {
  std::vector<SceneObject*> subtree;
  Collect(root, subtree, true);
  // All flags are cleared before the first hook runs, so a refresh triggered from one Awake can
  // reach the rest of the new subtree.
  for (auto* object : subtree) object->constructing_ = false;
  RefreshActivation(root);
}

void Scene::RequestDestroy(SceneObject& object) {
  if (shuttingDown_) return;
  pendingDestroy_.push_back(&object);
}

void Scene::Update() {
  const auto objects = AllObjects(false);
  for (auto* object : objects) {
    std::vector<Component*> components;
    for (auto& c : object->components_) components.push_back(c.get());
    for (auto* c : components) {
      // Starts form a pass of their own, so every Start due in this frame runs before the first
      // Update.
      if (object->destroyed_ || !c->enableCalled_ || c->started_) continue;
      c->started_ = true;
      c->Start();
    }
  }
  for (auto* object : objects) {
    std::vector<Component*> components;
    for (auto& c : object->components_) components.push_back(c.get());
    for (auto* c : components) {
      // A component first enabled during this pass has not started yet and waits for the next
      // frame.
      if (!object->destroyed_ && c->enableCalled_ && c->started_) c->Update();
    }
  }
}

void Scene::LateUpdate() {
  const auto objects = AllObjects(false);
  for (auto* object : objects) {
    std::vector<Component*> components;
    for (auto& c : object->components_) components.push_back(c.get());
    for (auto* c : components) {
      if (!object->destroyed_ && c->enableCalled_ && c->started_) c->LateUpdate();
    }
  }
}

void Scene::Teardown(SceneObject& object) {
  // Each child removes itself from children_ during its own teardown, so the loop needs a copy.
  const auto children = object.children_;
  for (auto* child : children) Teardown(*child);
  std::vector<Component*> components;
  for (auto& c : object.components_) components.push_back(c.get());
  for (auto* c : components) {
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
  }
  for (auto* c : components) {
    // OnDestroy follows once all components here have had OnDisable, and is skipped for those that
    // never awoke.
    if (c->awoken_) c->OnDestroy();
  }
  object.components_.clear();
  object.rect_.reset();
  // Must come before parent_ is cleared, because Siblings picks the list by that pointer.
  auto& siblings = object.Siblings();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
  object.children_.clear();
  object.parent_ = nullptr;
}

void Scene::FlushDestroyed() {
  while (!pendingDestroy_.empty()) {
    std::vector<SceneObject*> batch;
    // Hooks run by Teardown may destroy more objects. Those land in the emptied queue and are
    // handled by the next turn of the loop, within the same call.
    batch.swap(pendingDestroy_);
    // Teardown is idempotent: a child torn down with its parent in the same
    // batch is already empty and detached.
    for (auto* object : batch) Teardown(*object);
  }
}

}  // namespace engine
