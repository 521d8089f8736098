#pragma once

#include <typeinfo>
#include <vector>

#include "core/shared_list.h"
#include "engine/scene/handle.h"

namespace Vozira {

class ObjectInit;

/// Anything that an object can be asked for with `GetProperty`. Inherit it virtually. It lives and ends with its
/// object, so a Handle can be made from a reference to any property.
class IProperty : public ILifetimeOwner {
 public:
  virtual ~IProperty() = default;

  /// The object that it is part of.
  virtual ObjectInit& GetInit() const = 0;
  Lifetime& lifetime() const override;
};

/// The search for an object's first property of some type.
class PropertyQuery {
 public:
  template <class T>
  static PropertyQuery For() {
    return PropertyQuery(&typeid(T), [](IProperty& candidate) -> void* { return dynamic_cast<T*>(&candidate); });
  }

  /// The first candidate of the wanted type wins.
  void Offer(IProperty& candidate) {
    if (!_found) _found = _cast(candidate);
  }

  void* found() const { return _found; }
  /// The type that it looks for: the same for every search for one type, and different for every other.
  const std::type_info& key() const { return *_key; }

 private:
  PropertyQuery(const std::type_info* key, void* (*cast)(IProperty&)) : _key(key), _cast(cast) {}

  const std::type_info* _key;
  void* (*_cast)(IProperty&);
  void* _found = nullptr;
};

/// An object, or a property of a composable one, that has work in every frame.
class IUpdatable {
 public:
  virtual void Update() = 0;

 protected:
  ~IUpdatable() = default;
};

/// An object, or a property of a composable one, that has work after every physics step.
class IFixedUpdatable {
 public:
  virtual void FixedUpdate() = 0;

 protected:
  ~IFixedUpdatable() = default;
};

/// Objects as a reactive value holds them. Every new list counts as a change.
using ObjectList = SharedList<Handle<ObjectInit>>;

/// What the handles still point at, as a snapshot that is good for this frame.
template <class Handles>
auto Living(const Handles& handles) {
  std::vector<decltype(handles.begin()->get())> living;
  living.reserve(std::size(handles));
  for (const auto& handle : handles) {
    if (handle) living.push_back(handle.get());
  }
  return living;
}

}  // namespace Vozira
