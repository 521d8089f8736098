// Components through which content points at another object, or at one property of it. Each kind declares its own:
//
//     class DoorForwarder final : public CustomInteractableObjectForwarder<Door> {};
#pragma once

#include <typeinfo>
#include <vector>

#include "engine/content/validation.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/custom_interactable.h"
#include "game/objects/interactable_object_holder.h"

namespace Vozira {

/// What all forwarders share. Unless content names a "_holder", it is the nearest one at or above their entity.
class ObjectForwarder : public Component, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;

  InteractableObjectHolder& holder() const { return *_holder; }

 protected:
  bool hasHolder() const { return static_cast<bool>(_holder); }
  [[noreturn]] void ThrowWrongObject(const std::type_info& wanted) const;
  /// Throws when the holder's object is not composable.
  const CustomInteractable& composable() const;
  void LogMissingProperty(const std::type_info& type) const;
  std::vector<CustomError> ValidateProperty(const std::type_info& type, const std::function<bool()>& isPresent) const;

 private:
  Handle<InteractableObjectHolder> _holder;
};

/// Hands out a holder's description as a T.
template <class T>
class InteractableObjectForwarder : public ObjectForwarder {
 public:
  /// Throws when it is of another kind.
  T& GetInteractableObject() const {
    if (T* object = FindObject()) return *object;
    ThrowWrongObject(typeid(T));
  }

  std::vector<CustomError> Validate() const override {
    if (!hasHolder() || FindObject()) return {};
    return {{holder().name() + " must be of type A."}};
  }

 private:
  T* FindObject() const { return dynamic_cast<T*>(&holder().interactableObject()); }
};

/// Hands out the first T of a holder's composable object.
template <class T>
class CustomInteractableObjectForwarder : public ObjectForwarder {
 public:
  /// Null, with an error in the log, when there is none. Throws when the object is not composable.
  T* GetProperty() const {
    T* property = FindProperty(composable());
    if (!property) LogMissingProperty(typeid(T));
    return property;
  }

  std::vector<CustomError> Validate() const override {
    return ValidateProperty(typeid(T), [this] { return FindProperty(composable()) != nullptr; });
  }

 protected:
  /// For a forwarder that also looks inside other properties.
  virtual T* FindProperty(const CustomInteractable& object) const { return object.GetProperty<T>(); }
};

/// Stands on a surface's collider, so that a drop finds the surface.
class SurfaceForwarder final : public CustomInteractableObjectForwarder<ISurface> {};

}  // namespace Vozira
