#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace Engine {

class Scene;
struct Blueprint;

/// Whether a search looks at entities that are switched off. The entity where it starts always counts.
enum class Inactive { Skip, Include };

/// One bit for each of the 32 layers.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask MaskOf(int layer) { return LayerMask{1} << layer; }

/// A named node of a scene. It owns its components and its children.
class Entity final {
 public:
  /// An empty, active entity at its parent's origin. Without a parent it joins the active scene.
  static Entity& Create(std::string name, Entity* parent = nullptr);
  static Entity& Create(std::string name, Scene& scene);
  Entity& CreateChild(std::string name) { return Create(std::move(name), this); }

  ~Entity();

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  /// The names from the root down, joined by "/".
  std::string path() const;
  /// Unique, and larger for an entity made later.
  std::uint64_t serial() const { return _lifetime.token().serial(); }

  int layer() const { return _layer; }
  void SetLayer(int layer);

  Transform& transform() const { return _transform; }
  Scene& scene() const { return *_scene; }
  Lifetime& lifetime() const { return _lifetime; }
  DisposableTracker& tracker() const { return _lifetime.tracker(); }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  /// Destroys the entity and its children at the end of the frame. Until then nothing changes.
  void Destroy();
  /// Runs the destruction hooks and kills the handles inside the call. Pointers still last the frame.
  void DestroyNow();
  /// True from either call on, also for the call on an ancestor.
  bool isDoomed() const;
  /// Makes it a root of the scene that is never unloaded.
  void KeepAcrossScenes();

  /// Null for a root.
  Entity* parent() const { return _parent; }
  /// Becomes the last child. Throws when `parent` is the entity itself or lies below it.
  void SetParent(Entity* parent, KeepPose keep = KeepPose::World);
  /// Also true for `ancestor` itself.
  bool IsWithin(const Entity& ancestor) const;

  int childCount() const { return static_cast<int>(_children.size()); }
  Entity& child(int index) const;
  /// A snapshot.
  std::vector<Entity*> children() const;
  /// Follows names joined by "/" downwards. Null when one is missing.
  Entity* Find(std::string_view path) const;
  int siblingIndex() const;
  /// An index past either end means that end.
  void SetSiblingIndex(int index);

  /// On an active entity its creation hook runs inside the call.
  template <std::derived_from<Component> T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Adopt(std::move(component), Component::FrameHooksOf<T>(), Component::MoveHooksOf<T>());
    return added;
  }

  template <std::derived_from<Component> T>
  T& GetOrAddComponent() {
    T* found = GetComponent<T>();
    return found ? *found : AddComponent<T>();
  }

  int componentCount() const { return static_cast<int>(_components.size()); }
  Component& component(int index) const;

  // T is a component type, a base or an interface. The single forms give null when there is none. Searches of the
  // children go self first, then depth first.

  template <class T>
  T* GetComponent() const {
    for (const auto& component : _components) {
      if (T* match = ComponentAs<T>(component.get())) return match;
    }
    return nullptr;
  }

  /// Throws when there is none.
  template <class T>
  T& RequireComponent() const {
    if (T* found = GetComponent<T>()) return *found;
    ThrowMissing(typeid(T));
  }

  template <class T>
  T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    T* found = GetComponent<T>();
    for (auto child = _children.begin(); !found && child != _children.end(); ++child) {
      if ((*child)->Counts(inactive)) found = (*child)->GetComponentInChildren<T>(inactive);
    }
    return found;
  }

  template <class T>
  T* GetComponentInParent(Inactive inactive = Inactive::Skip) const {
    T* found = GetComponent<T>();
    for (const Entity* above = _parent; !found && above; above = above->_parent) {
      if (above->Counts(inactive)) found = above->GetComponent<T>();
    }
    return found;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    AppendComponents(found);
    return found;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    std::vector<T*> found;
    AppendComponentsInChildren(found, inactive);
    return found;
  }

  template <class T>
  std::vector<T*> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
    std::vector<T*> found = GetComponents<T>();
    for (const Entity* above = _parent; above; above = above->_parent) {
      if (above->Counts(inactive)) above->AppendComponents(found);
    }
    return found;
  }

  /// What content it was built from; null for an entity made in code.
  const Blueprint* blueprint() const { return _blueprint; }
  void SetBlueprint(const Blueprint& blueprint) { _blueprint = &blueprint; }

 private:
  friend class Runtime;
  friend class Scene;
  friend class Transform;

  Entity(std::string name, Scene& scene, Entity* parent);
  static Entity& Create(std::string name, Scene& scene, Entity* parent);

  bool Counts(Inactive inactive) const { return _activeInHierarchy || inactive == Inactive::Include; }

  template <class T>
  void AppendComponents(std::vector<T*>& found) const {
    for (const auto& component : _components) {
      if (T* match = ComponentAs<T>(component.get())) found.push_back(match);
    }
  }

  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& found, Inactive inactive) const {
    AppendComponents(found);
    for (const auto& child : _children) {
      if (child->Counts(inactive)) child->AppendComponentsInChildren(found, inactive);
    }
  }

  [[noreturn]] void ThrowMissing(const std::type_info& type) const;
  void Adopt(std::unique_ptr<Component> component, Component::FrameHooks hooks, Component::MoveHooks moveHooks);
  void RemoveComponent(Component& component);
  std::vector<std::unique_ptr<Entity>>& siblings() const;
  std::unique_ptr<Entity> Detach();
  void MoveTo(Scene& scene, Entity* parent, KeepPose keep);
  void Notify(void (Component::*hook)());
  void NotifyParent();
  void RefreshActivity();
  void PropagateActivity(std::vector<Component*>& affected);
  void AppendSubtree(std::vector<Entity*>& entities);
  void Retire();

  std::string _name;
  Scene* _scene;
  Entity* _parent;
  const Blueprint* _blueprint = nullptr;
  mutable Lifetime _lifetime;
  mutable Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<Entity>> _children;
  /// Of `_components`, in their order, those that hear of a move, and those that hear of a move along z alone: a move
  /// tells only them.
  std::vector<Component*> _hearMoves;
  std::vector<Component*> _hearDepth;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy;
  bool _isDoomed = false;
  bool _isRetired = false;  ///< Its destruction has begun: it can no longer be moved or switched on.
};

}  // namespace Engine
