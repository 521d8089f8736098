#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/scene/handle.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/transform.h"

namespace Engine {

class Entity;
class Fields;

/// One aspect of an entity. Its constructor only sets defaults: it has no entity yet, and its fields load afterwards.
/// An exception from a hook is logged, and the frame goes on.
class Component : public ILifetimeOwner {
 public:
  Component() = default;
  virtual ~Component() = default;

  Entity& entity() const { return *_entity; }
  Transform& transform() const;
  const std::string& name() const;

  /// Ends with the component, so at the latest with its entity.
  Lifetime& lifetime() const final { return _lifetime; }
  DisposableTracker& tracker() const { return _lifetime.tracker(); }
  /// Unique, and larger for a component made later.
  std::uint64_t serial() const { return _lifetime.token().serial(); }

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// True from `OnEnable` until `OnDisable`.
  bool isActiveAndEnabled() const { return _isRunning; }

  /// Removes the component at the end of the frame.
  void Destroy();

  /// The bits of the kinds of component that it is, of those few that searches ask for so often that each tells so
  /// itself: see `MarkedComponent`.
  std::uint8_t marks() const { return _marks; }

  /// Declares the fields that content sets. The loader adds "enabled" itself.
  virtual void Describe(Fields&) {}
  /// An animation has written to the fields.
  virtual void OnFieldsChanged() {}

  /// Once, when the entity is first active, with the fields of the whole instance loaded. Also when disabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before the component's first update of any kind.
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  /// Once, if `OnCreate` ran. Everything that is destroyed along with it is still there.
  virtual void OnDestroy() {}

  // These reach every created component on an active entity, enabled or not.
  virtual void OnPause(bool /*isPaused*/) {}
  virtual void OnFocus(bool /*hasFocus*/) {}
  virtual void OnQuit() {}

  // These reach components that are active and enabled. They are for noting a change: leave the scene as it is.

  /// The world pose differs from when `localToWorld()` or `position()` was last read. Until one of them is read again
  /// there is no further call, so note the change here and read the pose when you need it.
  virtual void OnTransformChanged() {}
  /// The same, for a move along the world's z alone: every point of it and of its descendants keeps its world x and y.
  virtual void OnDepthChanged() { OnTransformChanged(); }
  /// The entity or one of its ancestors has a new parent.
  virtual void OnParentChanged() {}
  /// A direct child came, went, moved among its siblings, or was switched on or off.
  virtual void OnChildrenChanged() {}
  virtual void OnLayerChanged() {}

 protected:
  /// Called by the constructor of a `MarkedComponent`.
  void AddMark(std::uint8_t mark) { _marks |= mark; }

 private:
  friend class Entity;
  friend class Runtime;
  friend class UpdateList;

  /// Which of the hooks that run every frame a type overrides. The others cost nothing.
  struct FrameHooks {
    bool start = false;
    bool fixedUpdate = false;
    bool update = false;
    bool lateUpdate = false;
  };

  /// Which of the hooks that tell of a move a type hears: one that overrides neither is passed over. A type whose
  /// `OnDepthChanged` does nothing says so with `static constexpr bool kIgnoresDepth = true`.
  struct MoveHooks {
    bool transform = false;
    bool depth = false;
  };

  template <class T>
  static constexpr MoveHooks MoveHooksOf() {
    using Inherited = void (Component::*)();
    const bool transform = !requires { requires std::same_as<decltype(&T::OnTransformChanged), Inherited>; };
    const bool depth = !requires { requires std::same_as<decltype(&T::OnDepthChanged), Inherited>; };
    bool ignoresDepth = false;
    if constexpr (requires { T::kIgnoresDepth; }) ignoresDepth = T::kIgnoresDepth;
    return {.transform = transform, .depth = !ignoresDepth && (depth || transform)};
  }

  template <class T>
  static constexpr FrameHooks FrameHooksOf() {
    using Inherited = void (Component::*)();
    return {!requires {requires std::same_as<decltype(&T::OnStart), Inherited>;
  }
  , !requires { requires std::same_as<decltype(&T::OnFixedUpdate), Inherited>; }, !requires {
    requires std::same_as<decltype(&T::OnUpdate), Inherited>;
  }, !requires { requires std::same_as<decltype(&T::OnLateUpdate), Inherited>; }
};
}  // namespace Engine

/// Runs the hooks that bring it in line with its own flag and its entity's.
void Refresh();
/// Runs the last hooks and ends its work.
void Retire();

Entity* _entity = nullptr;
mutable Lifetime _lifetime;
std::array<int, 3> _updatePlaces{-1, -1, -1};
FrameHooks _frameHooks;
bool _enabled = true;
std::uint8_t _marks = 0;
bool _isCreated = false;
bool _isRunning = false;
bool _isRetired = false;
}
;

/// A kind of component that marks itself with a bit of its own, `kMark`, in its constructor, so that a search for it
/// is a test of the bit rather than a cast. `MarkedKind` names the kind itself: a subclass, which inherits both, is
/// still looked for by a cast. Bits: 1 colliders, 2 renderers, 4 the holders of
/// objects, 8 the forwarders of their triggers, 16 whatever listens to the contacts of colliders.
template <class T>
concept MarkedComponent = requires {
  typename T::MarkedKind;
  requires std::same_as<typename T::MarkedKind, std::remove_cv_t<T>>;
  { T::kMark } -> std::convertible_to<std::uint8_t>;
};

/// The component as a T, or null.
template <class T>
T* ComponentAs(Component* component) {
  if constexpr (MarkedComponent<T>) {
    return (component->marks() & T::kMark) != 0 ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

}  // namespace Engine
