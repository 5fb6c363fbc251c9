// Component: behaviour attached to a SceneObject. The scene calls the life
// cycle hooks in this order:
//   Awake      once, when the object is first active in the hierarchy
//              (for a template copy: after every object, field, reference
//              and service of the copy is in place)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before its first Update (in the next Update pass)
//   Update     every frame (Update phase), LateUpdate after it
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, when the destruction takes effect (end of the frame)
// Components made from layout templates read their fields in ReadFields and
// receive their services in Inject, both before Awake.
#pragma once

namespace engine {

class Container;
class Engine;
class FieldReader;
class Scene;
class SceneObject;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *object_; }
  Scene& GetScene() const;
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, not destroyed.
  bool IsActiveAndEnabled() const;

  // Template fields (see content/README.md); called before Inject.
  virtual void ReadFields(FieldReader& fields) { (void)fields; }
  // The injection step: take the services this component needs.
  virtual void Inject(Container& container) { (void)container; }

 protected:
  // Right after the component joined its object, before any other hook.
  virtual void OnAttached() {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Scene;
  friend class SceneObject;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;
};

}  // namespace engine
