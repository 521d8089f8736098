/*
 * Spawns an object at a holder's snap position and attaches it if the holder takes it. That needs
 * a matching pair of snap types first, then the holder's consent to this very object.
 */
#include "game/devices/printer/holder_spawning.h"

#include "core/log.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/snap_types.h"

namespace Vozira {

ObjectInit* SpawnIntoHolder(SnapperHolder& holder, const TemplateAddress& address, std::string_view logPrefix) {
  ObjectResolver& resolver = holder.GetInit().resolver();
  ObjectInit* object = Spawning::Spawn(holder.snapTransform().position(), address, resolver);
  if (!object) {
    Log::Error(FormatText("{0} - spawning went wrong", logPrefix));
    return nullptr;
  }
  auto* snapper = object->GetProperty<ICustomSnapper>();
  // Without a snapper there is no pair, so `snapper` is not null wherever `pair` is set.
  const Option<ResolvedSnapTypePair> pair =
      snapper ? SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) : None;
  const Option<CanSnap> proof = pair ? AsCanSnap(holder.CanSnapSomethingOnIt(*object)) : None;
  if (pair && proof) {
    holder.SnapMade({holder, snapper, *object, *pair}, true, *proof);
  } else {
    Log::Error(FormatText("{0} - no snapper or can't interact with holder", logPrefix));
  }
  return object;
}

}  // namespace Vozira
