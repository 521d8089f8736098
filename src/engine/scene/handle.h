#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>

#include "core/option.h"
#include "engine/scene/lifetime.h"

namespace Engine {

[[noreturn]] void ThrowBadHandle(bool wasSet);
[[noreturn]] void ThrowNoLifetime();

/// The lifetime of an object that has a `lifetime()`, or that is an ILifetimeOwner behind another interface.
template <class T>
Lifetime& LifetimeOf(T& object) {
  if constexpr (requires { object.lifetime(); }) {
    return object.lifetime();
  } else {
    static_assert(std::is_polymorphic_v<T>, "Give this handle its lifetime: Handle<T>(object, lifetime).");
    auto* owner = dynamic_cast<const ILifetimeOwner*>(&object);
    if (!owner) ThrowNoLifetime();
    return owner->lifetime();
  }
}

/// A weak, checked reference to anything inside an entity. A pointer lasts one frame; a handle lasts. It tests false
/// once its object is gone, and using it then throws. Two handles to one object stay equal after its end.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T& object, const Lifetime& lifetime) : _object(&object), _token(lifetime.token()) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(U& object) : Handle(object, LifetimeOf(object)) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(U* object) {
    if (object) *this = Handle(*object);
  }

  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Handle(const Handle<U>& other) : _token(other._token) {
    // The way to a virtual base leads through the object itself, which may be gone.
    constexpr bool kIsPlainBase = requires(std::remove_const_t<T>* base) { static_cast<U*>(base); };
    _object = kIsPlainBase ? other._object : other.get();
  }

  /// Null when empty or dead.
  T* get() const { return _token.isAlive() ? _object : nullptr; }
  explicit operator bool() const { return _token.isAlive(); }
  T& operator*() const { return *operator->(); }

  T* operator->() const {
    if (!_token.isAlive()) ThrowBadHandle(_token.serial() != 0);
    return _object;
  }

  /// A handle to a member of the object, which dies with it.
  template <class U>
  Handle<U> Into(U& part) const {
    Handle<U> handle;
    handle._object = &part;
    handle._token = _token;
    return handle;
  }

  /// The same object as another type; empty when it is none, or gone.
  template <class U>
  Handle<U> As() const {
    U* other = dynamic_cast<U*>(get());
    return other ? Into(*other) : Handle<U>();
  }

  std::size_t Hash() const { return _token.serial(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a._object == b._object && a.Hash() == b.Hash(); }
  friend bool operator==(const Handle& handle, const T* pointer) { return handle.get() == pointer; }

 private:
  template <class>
  friend class Handle;

  T* _object = nullptr;
  LifeToken _token;
};

template <class T>
Handle(T*) -> Handle<T>;
template <class T>
Handle(T&) -> Handle<T>;
template <class T>
Handle(Handle<T>&) -> Handle<T>;
template <class T>
Handle(const Handle<T>&) -> Handle<T>;

}  // namespace Engine

template <class T>
struct std::hash<Engine::Handle<T>> {
  std::size_t operator()(const Engine::Handle<T>& handle) const { return handle.Hash(); }
};
