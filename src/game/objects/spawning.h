// The one way in which objects come and go during play.
#pragma once

#include <span>
#include <string_view>
#include <typeinfo>

#include "game/objects/object_init.h"
#include "reactive/observable.h"
#include "services/contracts/bundle_asset_ref.h"

namespace Vozira {

namespace Spawning {

/// The id under which an object that is on its way out is blocked.
inline constexpr std::string_view kDisableTag = "deletion";

/// A new object of the template: registered, post-loaded and active, but not yet sorted or lying on anything.
/// Null, with an error in the log, when there is no such template.
ObjectInit* Spawn(Vector3 worldPosition, const TemplateAddress& address, ObjectResolver& resolver);

/// How an object is destroyed.
struct DestroyOptions {
  bool forceDestroy = false;  ///< Even if it says that it cannot be.
  float duration = 0;         ///< Seconds in which it shrinks away first.
};

/// Destroys the object and what it carries. What cannot be destroyed is set free, and falls. False, with an error in
/// the log, when the object itself refuses. Every object stays usable until the end of the frame in which it goes.
bool Destroy(ObjectInit& object, const DestroyOptions& options = {});

/// Objects that are about to be destroyed, what is carried before its carrier. They are still registered.
IRxObservable2<Handle<ObjectInit>> preObjectDestroy();

/// Whether the object has been announced to go and is shrinking away, or waits for the end of the frame. A save leaves
/// it out, or it would come back whole at the next start.
bool IsOnItsWayOut(const ObjectInit& object);

/// The most things that a dispenser has out at once, and that spawn actions keep of one template. A child who asks for
/// more gets none until one is gone, so that neither the house nor its save fills up with them.
inline constexpr std::size_t kMostAtOnce = 8;

/// Whether fewer than `most` of the objects are in the house, leaving out what is on its way out.
bool HasRoomFor(std::span<ObjectInit* const> objects, std::size_t most = kMostAtOnce);
/// The same for the things of one template, but for `replaced`, whose place a new one takes.
bool HasRoomFor(const TemplateAddress& address, const ObjectResolver& resolver, const ObjectInit* replaced = nullptr,
                std::size_t most = kMostAtOnce);

void LogSpawnedWithoutProperty(const ObjectInit& object, const std::type_info& property);

}  // namespace Spawning

/// Names a template that can be spawned.
struct InteractableObjectHolderBundleAssetRef : BundleAssetRef {
  using BundleAssetRef::BundleAssetRef;
};

/// Names a template whose object has a T.
template <class T>
struct PropertyForwarderBundleAssetRef : BundleAssetRef {
  using BundleAssetRef::BundleAssetRef;

  /// The new object's T. An object without one is logged, and stays in the house.
  T* Spawn(Vector3 worldPosition, ObjectResolver& resolver) const {
    const ObjectInit* object = Spawning::Spawn(worldPosition, address(), resolver);
    T* property = object ? object->GetProperty<T>() : nullptr;
    if (object && !property) Spawning::LogSpawnedWithoutProperty(*object, typeid(T));
    return property;
  }
};

class ICustomSnapper;
using SnapperForwarderBundleAssetRef = PropertyForwarderBundleAssetRef<ICustomSnapper>;

}  // namespace Vozira
