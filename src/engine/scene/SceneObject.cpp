/*
 * Keeps the tree links, the transforms and the component list of a node consistent. A live object
 * sits in one sibling list, either the scene's roots or its parent's children, and parent_ decides
 * which, so pointer and list have to change together. World transforms are computed on demand by
 * walking up the parents; nothing is cached, so a change to an ancestor shows at the next read.
 * SetActive, SetParent and Attach end in Scene::RefreshActivation, which may run component hooks
 * before they return.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void SceneObject::Destroy() {
  if (destroyed_) return;
  // The whole subtree is marked, but only this object is queued; Scene::Teardown reaches the
  // children through it.
  MarkDestroyed();
  scene_.RequestDestroy(*this);
}

void SceneObject::MarkDestroyed() {
  destroyed_ = true;
  for (auto* child : children_) child->MarkDestroyed();
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_ || o->destroyed_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Descendants keep their own flag but may change their effective state, so the refresh covers
  // the subtree.
  scene_.RefreshActivation(*this);
}

void SceneObject::SetLayer(std::string_view name) { layer_ = Layers::Index(name); }

std::vector<SceneObject*>& SceneObject::Siblings() { return parent_ ? parent_->children_ : scene_.roots_; }

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  // A cycle would make every loop that follows parent_ upwards run forever.
  if (parent && (parent == this || parent->IsDescendantOf(*this))) {
    throw std::logic_error("Cannot parent " + Path() + " under its own descendant");
  }
  // Read while the old parent still applies; afterwards the same local values would give another
  // world position.
  const Vector3 world = Position();
  auto& oldSiblings = Siblings();
  oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
  parent_ = parent;
  // Siblings now returns the new parent's list, or the roots for a null parent. The object becomes
  // the last entry.
  Siblings().push_back(this);
  // An object moved below a destroyed parent is destroyed as well, so no live object stays under a
  // dead one.
  if (parent && parent->destroyed_ && !destroyed_) Destroy();
  // Done before the refresh, so hooks called by it see the final position.
  if (keepWorldPosition) SetPosition(world);
  scene_.RefreshActivation(*this);
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_.roots_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  // -1 means the object is in no list, as after its teardown.
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The index counts places after the removal. With A, B, C, moving A to 1 gives B, A, C; moving
  // it to 2 meets a list of size 2 and appends. Negative values append too.
  if (index < 0 || index >= static_cast<int>(siblings.size())) {
    siblings.push_back(this);
  } else {
    siblings.insert(siblings.begin() + index, this);
  }
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "Panel//Button" finds the same child as "Panel/Button".
    if (part.empty() || part == ".") continue;
    const SceneObject* next = nullptr;
    for (const auto* child : current->children_) {
      // The first live child with the name is taken for good; a later sibling of the same name is
      // not tried if the rest of the path fails.
      if (!child->destroyed_ && child->name_ == part) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<SceneObject*>(current);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

Vector3 SceneObject::LocalPosition() const {
  if (IsRootCanvas()) {
    const Vector2 screen = scene_.ScreenSize();
    // A root canvas is centred on the screen whatever x and y were stored; only its depth is kept.
    return {screen.x * 0.5f, screen.y * 0.5f, localPosition_.z};
  }
  if (rect_) {
    // With a rectangle, x and y come from its layout and localPosition_ supplies just the depth.
    const Vector2 p = rect_->LocalPivotPosition();
    return {p.x, p.y, localPosition_.z};
  }
  return localPosition_;
}

void SceneObject::SetLocalPosition(Vector3 position) {
  localPosition_ = position;
  if (rect_ && !IsRootCanvas()) rect_->SetLocalPivotPosition({position.x, position.y});
}

Vector3 SceneObject::LocalScale() const {
  if (IsRootCanvas()) {
    const float s = scene_.CanvasScale();
    return {s, s, 1.0f};
  }
  return localScale_;
}

Affine2 SceneObject::LocalToWorld() const {
  const Vector3 p = LocalPosition();
  const Vector3 s = LocalScale();
  const Affine2 local = Affine2::TRS({p.x, p.y}, localRotation_, {s.x, s.y});
  // The local transform applies first, then the parent's, up to the root.
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Vector3 SceneObject::Position() const {
  const Affine2 m = LocalToWorld();
  float z = 0.0f;
  // The matrix is two-dimensional, so depth is simply summed along the parents, untouched by scale
  // or rotation.
  for (const SceneObject* o = this; o; o = o->parent_) z += o->LocalPosition().z;
  return {m.tx, m.ty, z};
}

void SceneObject::SetPosition(Vector3 position) {
  if (!parent_) {
    SetLocalPosition(position);
    return;
  }
  const Vector2 local = parent_->LocalToWorld().Inverse().Apply({position.x, position.y});
  // Depth undoes that sum: under a parent at depth 5, a target of 7 is stored as 2.
  SetLocalPosition({local.x, local.y, position.z - parent_->Position().z});
}

float SceneObject::Rotation() const {
  float degrees = 0.0f;
  // The sum is not wrapped: 270 under 180 gives 450.
  for (const SceneObject* o = this; o; o = o->parent_) degrees += o->localRotation_;
  return degrees;
}

RectTransform& SceneObject::EnsureRect() {
  if (!rect_) rect_ = std::make_unique<RectTransform>(*this);
  return *rect_;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  if (destroyed_) throw std::logic_error("Cannot add a component to destroyed object " + Path());
  // Taken before the move below, which leaves the pointer null; the component itself stays at its
  // address.
  Component& added = *component;
  added.object_ = this;
  components_.push_back(std::move(component));
  // Runs even on inactive objects or ones under construction, with object_ already set and ahead
  // of Awake.
  added.OnAttached();
  // On an active object Awake and OnEnable may run here, so values the caller sets on the returned
  // component come after them.
  scene_.RefreshActivation(*this);
  return added;
}

}  // namespace engine
