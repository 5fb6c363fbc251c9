// SceneObject: a node of the scene tree with a name, an active flag, a
// layer, a transform (local position in 3D, scale, rotation in degrees about
// the depth axis), an optional UI rectangle and its components.
//
// Objects are made by the Scene (CreateObject, Instantiate) and never freed
// while the scene lives: Destroy() marks the object and its subtree
// destroyed at once (it stops updating, drawing, receiving input and being
// found) and the teardown -- OnDisable/OnDestroy, freeing the components,
// leaving the parent -- takes effect at the end of the frame. The object's
// shell stays behind, so a SceneObject* held anywhere never dangles and
// answers IsDestroyed() truthfully.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Affine2.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class Scene;

class SceneObject final {
 public:
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return scene_; }
  // "Root/Panel/Button", for messages.
  std::string Path() const;

  // -- Life ---------------------------------------------------------------
  bool IsDestroyed() const { return destroyed_; }
  // Destroys this object and its subtree (see the brief above).
  void Destroy();

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  void SetLayer(std::string_view name);

  // -- Hierarchy ----------------------------------------------------------
  SceneObject* Parent() const { return parent_; }
  // nullptr makes it a root object. keepWorldPosition keeps the world
  // position (not rotation or scale) across the move.
  void SetParent(SceneObject* parent, bool keepWorldPosition = false);
  const std::vector<SceneObject*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // Child by path relative to this object ("Panel/Button"), inactive ones
  // included; "" or "." is this object. nullptr when absent.
  SceneObject* FindChild(std::string_view path) const;
  bool IsDescendantOf(const SceneObject& ancestor) const;

  // -- Transform ----------------------------------------------------------
  Vector3 LocalPosition() const;
  void SetLocalPosition(Vector3 position);
  Vector3 LocalScale() const;
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }
  // Degrees, counter-clockwise, about the depth axis.
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }

  Vector3 Position() const;
  void SetPosition(Vector3 position);
  float Rotation() const;
  Affine2 LocalToWorld() const;
  Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return LocalToWorld().Inverse().Apply(world); }

  // -- UI rectangle -------------------------------------------------------
  RectTransform* Rect() const { return rect_.get(); }
  // Gives the object a UI rectangle if it has none.
  RectTransform& EnsureRect();
  // The root canvas sizes itself to the screen (set by Canvas).
  bool IsRootCanvas() const { return canvasRoot_ && parent_ == nullptr; }
  void SetCanvasRoot(bool canvasRoot) { canvasRoot_ = canvasRoot; }

  // -- Components ---------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& Attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) result.push_back(typed);
    }
    return result;
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* found = GetComponent<T>()) return found;
    for (auto* child : children_) {
      if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    CollectInChildren(result, includeInactive);
    return result;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (auto* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

 private:
  friend class Scene;
  SceneObject(Scene& scene, std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (auto* child : children_) child->CollectInChildren(out, includeInactive);
  }
  std::vector<SceneObject*>& Siblings();
  void MarkDestroyed();

  Scene& scene_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::unique_ptr<RectTransform> rect_;
  Vector3 localPosition_{};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  float localRotation_ = 0.0f;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool canvasRoot_ = false;
  // Set while a template copy is being built: no life-cycle calls yet.
  bool constructing_ = false;
};

}  // namespace engine
