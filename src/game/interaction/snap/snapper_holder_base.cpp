/*
 * Keeps the list of what is attached to a holder, with all that follows from a change to it: the
 * conditions, the events, the effects, the depth and the saved record. Snapping and removal both
 * set the new list, then refresh the conditions computed from it, then push the event, so whoever
 * hears the event finds list and conditions in agreement. Restoring a save goes through the
 * holder's own `SnapSomethingOnIt` instead of writing the list. `Init` has to come before
 * `PostLoad`, which makes the effects audible.
 */
#include "game/interaction/snap/snapper_holder_base.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/transform_exts.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/object_resolver.h"
#include "game/save/save_data.h"
#include "game/world/culling.h"

namespace Vozira {
namespace {

// A null id, an id that resolves to nothing and an object without a snapper all end in the same
// log entry, and the remaining ids are still restored.
void RestoreEntry(ICustomSnapperHolder& holder, const SavedId& id, const RestoreContext& context) {
  ObjectInit* object = id ? context.commonArgs.resolver.TryGetObjectById(*id) : nullptr;
  auto* snapper = object ? object->GetProperty<ICustomSnapper>() : nullptr;
  if (!snapper) return Log::Error(FormatText("Could not resolve snapper for {}.", id ? id->ToString() : "null"));

  const auto pair = SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes());
  if (!pair) {
    return Log::Error(FormatText("Could not resolve snapping types for {} and {}. This should not happen!", *id,
                                 holder.GetInit().GetObjectId()));
  }
  // Skipped without a log entry, unlike the two cases above.
  if (!Carrying::MayRestoreOnto(*object, holder.GetInit())) return;

  // The saved point is relative to the snap parent, which the object is not attached to yet, so it
  // becomes a world position first. With an unturned, unscaled parent at (10, 2, 0), a saved (1,
  // 0, 0) puts the object at (11, 2, 0).
  if (const Option<Vector3> saved = context.GetSavedLocalPosition(*id)) {
    object->transform().SetPosition(holder.GetSnapParent(object).TransformPoint(*saved));
  }
  // Taken before the snap so that both lists can be compared: with room for one, A before and B
  // after means that A was pushed out.
  const std::vector<ObjectInit*> before = holder.GetMembers();
  holder.SnapSomethingOnIt({holder, snapper, object, *pair}, true, *AsCanSnap(CanSnapSomethingOnItResult::Ok));
  context.TurnAsSaved(*id, *object);
  // A full holder makes room as it does in play. What had to leave would otherwise stand where its own record puts it
  // on the holder, but seen from nowhere.
  const std::vector<ObjectInit*> after = holder.GetMembers();
  for (ObjectInit* evicted : before) {
    if (std::ranges::find(after, evicted) != after.end()) continue;
    PutAside(*evicted, FormatText("`{}` holds no more, so `{}` had to leave it.", holder.GetInit().GetObjectId(),
                                  evicted->GetObjectId()));
  }
}

// Drops only the sign of x and keeps the size: (-2, 1, 1) becomes (2, 1, 1).
void Unmirror(Transform& transform) {
  const Vector3 scale = transform.localScale();
  transform.SetLocalScale({std::abs(scale.x), scale.y, scale.z});
}

}  // namespace

void SnapperHolderBase::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const {
  if (auto* holder = object.GetPropertyForRecord<SnapperHolder>()) holder->SetStateFromSave(*this, context);
}

void SnapperHolderBase::Effect::Play() {
  sound.PlayOnce();
  if (particles) particles->Play();
}

void SnapperHolderBase::SetStateFromSave(ICustomSnapperHolder& holder, const SaveData& saveData,
                                         const RestoreContext& context) {
  // The record lists the oldest first, so going through it in order rebuilds the list in the same
  // order of age.
  for (const SavedId& id : saveData.snapperSnappers) RestoreEntry(holder, id, context);
}

void SnapperHolderBase::Describe(Fields& fields) {
  fields.Add("_snapTypes", _snapTypes);
  fields.Add("_snapSound", _snapEffect.container);
  fields.Add("_unsnapSound", _unsnapEffect.container);
  fields.Add("_snapParticle", _snapEffect.particles);
  fields.Add("_unsnapParticle", _unsnapEffect.particles);
}

void SnapperHolderBase::PostLoad(Transform& audioSource) {
  if (!_owner) return Log::Error(DebugPath(audioSource) + " SnapperHolderBase was not initialized!");
  // The sounds can't be built earlier, since they need the owner's audio and the containers that
  // `Describe` names.
  for (Effect* effect : {&_snapEffect, &_unsnapEffect})
    effect->sound = {_owner->audio(), audioSource, effect->container};
}

SnapperHolderBase::SaveData SnapperHolderBase::CreateSaveData() const {
  SaveData record;
  for (const SnappedState& entry : _currentlySnapped.value()) {
    // The id is read from the object itself, so an entry whose object is gone is left out.
    if (const auto& object = entry.holderData.snapperObject) record.snapperSnappers.emplace_back(object->GetObjectId());
  }
  return record;
}

void SnapperHolderBase::SnapSomethingOnIt(const SnappedState& state, bool isImmediately) {
  const HolderData& data = state.holderData;
  // The snapper is told before the list changes, so during this call the holder's list doesn't
  // show the newcomer yet.
  data.snapper->SnapTo_FromHolderOnly(*data.snapperHolder, *data.snapperObject, data.resolvedPair, isImmediately);

  std::vector<SnappedState> entries = _currentlySnapped.value().items();
  entries.push_back(state);
  _currentlySnapped.Set(std::move(entries));
  UpdateSnappedObjectsCondition(isImmediately);
  _onSnap.Push(state);
  PlaySnapAudioAndParticles(isImmediately);
  Carrying::ReportHierarchyChange(*data.snapperObject);
  // Culling may know it where it lay, out of view, as a hat taken from the wardrobe for a doll in view: it is drawn
  // where it goes from the first frame on. That is where the holder stands, since a place on it may first go to meet
  // the newcomer, as a head's does.
  ObjectInit& object = *data.snapperObject;
  object.commonArgs().cullingManager.PlaceAllToward(object, GetInit().transform());
}

// An unknown snapper is logged and changes nothing, so a second removal pushes no second event.
void SnapperHolderBase::Remove(ICustomSnapper& snapper, bool isDetached) {
  std::vector<SnappedState> entries = _currentlySnapped.value().items();
  const auto found = std::ranges::find_if(entries, [&](auto& entry) { return entry.holderData.snapper == &snapper; });
  if (found == entries.end()) {
    return Log::Error("Could not find snapper " + snapper.GetSnappingTransform().entity().name());
  }
  // Moved out before the erase, because the event below still needs its object.
  const SnappedState leaving = std::move(*found);
  entries.erase(found);

  // Stopped first, or the placement could go on moving an object that has already left.
  leaving.animationDispose();
  if (isDetached) Carrying::Detach(snapper.GetInit());
  Unmirror(snapper.GetSnappingTransform());
  _currentlySnapped.Set(std::move(entries));
  UpdateSnappedObjectsCondition(false);
  _onUnSnap.Push(leaving.holderData.snapperObject);
  _unsnapEffect.Play();
}

// An entry with a default pair adds its snap type, duplicates included; one with any other pair
// counts as a character. Two entries of type A and one character give {A, A} and true, an empty
// list gives {} and false.
void SnapperHolderBase::UpdateSnappedObjectsCondition(bool isImmediately) {
  std::vector<Marker<SnapType>> snapTypes;
  bool hasCharacters = false;
  for (const SnappedState& entry : _currentlySnapped.value()) {
    if (const DefaultSnapPair* pair = entry.holderData.resolvedPair.AsDefault()) {
      snapTypes.push_back(pair->snapType);
    } else {
      hasCharacters = true;
    }
  }
  _conditionSnappedObjects.Set({std::move(snapTypes), isImmediately});
  _conditionSnappedCharacters.Set({hasCharacters, isImmediately});
}

void SnapperHolderBase::PlaySnapAudioAndParticles(bool isImmediately) {
  if (!isImmediately) _snapEffect.Play();
}

float SnapperHolderBase::Depth(const Transform& snapParent, const Option<ObjectInFront>& objectInFront,
                               int recursionDepth) const try {
  // With the back face at z 5, the snap parent at z 3 and an object in front of depth 0.5, the sum
  // starts at 2.5; each entry then adds its own depth and the padding.
  const float backFace = _owner->sortingData().GetSortingStartPositionWorld(_owner->position()).z;
  float depth = std::abs(backFace - snapParent.position().z) + (objectInFront ? objectInFront->objectDepth : 0);
  // Past the limit the contents are left out, which ends the recursion even where holders contain
  // each other.
  if (recursionDepth > IObjectGroup::kMaxRecursionDepth) return depth;
  for (const SnappedState& entry : _currentlySnapped.value()) {
    depth +=
        SortingHelpers::DepthOf(*entry.holderData.snapperObject, recursionDepth + 1) + SortingHelpers::kDepthPadding;
  }
  return depth;
} catch (const std::exception& failure) {
  Log::Error(FormatText("object broke {} at {}, see next exception.", _owner.get(),
                        _owner ? DebugPath(_owner->transform()) : "null"));
  Log::Exception(failure);
  // One failing entry costs the whole sum, not just its own share.
  return 0;
}

std::vector<ObjectInit*> SnapperHolderBase::GetAllRelatedObjects() const {
  std::vector<ObjectInit*> objects;
  for (const SnappedState& entry : _currentlySnapped.value()) {
    const HolderData& data = entry.holderData;
    // An entry without a snapper adds nothing, not even its object.
    if (!data.snapper) continue;
    std::ranges::copy(data.snapper->GetObjectsCarriedAlong(), std::back_inserter(objects));
    objects.push_back(data.snapperObject.get());
  }
  objects.push_back(&GetInit());
  return objects;
}

}  // namespace Vozira
