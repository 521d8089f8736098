#pragma once

#include <vector>

#include "game/objects/capabilities/object_group.h"
#include "game/objects/forwarders.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

class ICustomSnapper;

/// Makes objects that the designer chose sort and move with its own. Those that lie in no other group and do not snap
/// to surfaces are the top level of the draw order.
class ObjectGroup final : public ISerializedInteractable, public virtual IObjectGroup {
 public:
  /// What `Sort` stacks: the base objects, or what lies directly on them.
  enum class ObjectsToSort { Base = 0, SnappedToBase = 1 };

  /// The top-level groups of all storeys, in the registry's order.
  static std::vector<ObjectGroup*> FindSortingGroups(const ObjectResolver& resolver);

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

  const std::vector<Handle<InteractableObjectHolder>>& baseObjects() const { return _baseObjects; }
  bool shouldSnapToSurfaces() const { return _shouldSnapToSurfaces; }
  Transform& transform() const { return GetInit().transform(); }
  /// The world z that its back face had when it was built.
  float initialZ() const { return _initialZ; }

  /// The base objects, and then, if `recursively`, `GetSnappedObjects`.
  std::vector<ObjectInit*> GetAllObjects(bool recursively) const;
  /// What the base objects carry. A base object that is no group stands for itself.
  std::vector<ObjectInit*> GetSnappedObjects(bool recursively) const;
  std::vector<ObjectInit*> GetObjectsToSort() const;

  /// The T of each base object and then, if `recursively`, of everything that they carry.
  template <class T>
  std::vector<T*> GetAllProperties(bool recursively) const {
    std::vector<T*> properties;
    for (const ObjectInit* object : recursively ? GetMembersAndTheirLoads() : GetMembers()) {
      if (T* property = object->GetProperty<T>()) properties.push_back(property);
    }
    return properties;
  }

  /// The object that is dragged when this group's object moves along with what it is snapped onto.
  IRxVal<Handle<ObjectInit>> maybeLastItemInASnapperChainInit();

  /// The base objects that are registered. There are none before post-load.
  std::vector<ObjectInit*> GetMembers() const override;
  Option<ObjectInFront> objectInFront() const override { return _objectInFront; }
  void Sort(bool isInitial) override;
  float Depth(int recursionDepth) const override;

 private:
  std::vector<ObjectInit*> GetMembersAndTheirLoads() const;

  bool _shouldSnapToSurfaces = true;
  ObjectsToSort _objectsToSort = ObjectsToSort::Base;
  SortingType _sortingType = SortingType::YPosition;
  std::vector<Handle<InteractableObjectHolder>> _baseObjects;
  Option<ObjectInFront> _objectInFront;

  float _initialZ = 0;
  bool _isPostLoaded = false;
  Option<IRxVal<Handle<ObjectInit>>> _chainEnd;
};

/// Lets content point at an object's group.
class ObjectGroupForwarder final : public CustomInteractableObjectForwarder<ObjectGroup> {};

/// The end of the snap chain that `object` is part of, kept current for as long as the object lives. `snapper` is the
/// object's own, or null when it has none.
IRxVal<Handle<ObjectInit>> FollowSnapChainEnd(ObjectInit& object, const ICustomSnapper* snapper);

}  // namespace Vozira
