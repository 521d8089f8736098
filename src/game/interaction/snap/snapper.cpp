/*
 * Keeps the snapper's side of a snap: what it is attached to, the two conditions derived from
 * that, and the actions to play. A holder calls SnapTo_FromHolderOnly to record the snap, while
 * TryUnsnap may start from anywhere and tells the holder itself. Actions stay silent until
 * PostLoad, which then plays those of a snap that is already in place.
 */
#include "game/interaction/snap/snapper.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/scene/transform_exts.h"
#include "game/interaction/carrying.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/interaction/tutorial_observer.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/object_group.h"

namespace Vozira {

Snapper::Snapper(ICustomSnapper& backing, std::vector<SnapperSnapType> snapTypes, Transform& snapTransform,
                 TriggerForwarder* specificTriggerForwarder)
    : _snapTypes(std::move(snapTypes)),
      _specificTriggerForwarder(specificTriggerForwarder),
      _snapTransform(snapTransform),
      _backing(&backing) {}

void Snapper::Describe(Fields& fields) {
  // The entity's own transform is the starting value, set before the field of that name is added.
  if (const Entity* own = fields.entity()) _snapTransform = own->transform();
  fields.Add("_snapTypes", _snapTypes);
  fields.Add("_specificTriggerForwarder", _specificTriggerForwarder);
  fields.Add("_snapTransform", _snapTransform);
}

void Snapper::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  for (const SnapperSnapType& entry : _snapTypes) {
    // Other kinds of entry are passed over, as only the ordinary ones have actions to initialize
    // here.
    if (const auto* ordinary = std::get_if<DefaultSnapperType>(&entry)) {
      ordinary->onSnapActions.Initialize(init);
      ordinary->onUnsnapActions.Initialize(init);
    }
  }
}

void Snapper::PostLoad(const PostLoadInitCommonArgs&) {
  if (!isInitialized()) return Log::Error(DebugPath(*_snapTransform) + " Snapper was not initialized!");
  // Set before the actions below, since Run does nothing while this is false.
  _isPostLoaded = true;
  // The actions of a restored snap have waited until now.
  if (const Option<SnapperData> snap = IsSnapped(); snap && snap->pair.AsDefault()) {
    Run(snap->pair.AsDefault()->onSnapActions, true);
  }
}

void Snapper::SetSpecificTriggerForwarder(TriggerForwarder* forwarder) { _specificTriggerForwarder = forwarder; }

void Snapper::SnapTo_FromHolderOnly(ICustomSnapperHolder& holder, ObjectInit& snapperObject,
                                    const ResolvedSnapTypePair& pair, bool isImmediately) {
  const DefaultSnapPair* ordinary = pair.AsDefault();
  if (ordinary) {
    // TryUnsnap clears the contactless state for every ordinary pair, whether or not this branch
    // set it.
    if (ordinary->afterSnapBehaviour != AfterSnapBehaviour::InteractableWithOtherObjects) {
      Carrying::SetContactless(snapperObject, true);
    }
    Run(ordinary->onSnapActions, isImmediately);
  }
  if (ITutorialObserver* tutorial = GetInit().initParameters().tutorialManager) tutorial->OnItemSnapped(*this, holder);
  _snapData.Set(SnapperData{holder, snapperObject, pair});
  // The pair decides which condition holds: an ordinary one gives false here and its snapType
  // below, while a character snap gives true here and an empty marker below.
  _snapToCharacterCondition.Set({!ordinary, isImmediately});
  _snapToSomethingCondition.Set({ordinary ? ordinary->snapType : Marker<SnapType>(), isImmediately});
}

void Snapper::TryUnsnap(bool isImmediately) {
  // A copy, because the pair and the object are still needed after _snapData is cleared.
  const Option<SnapperData> previous = IsSnapped();
  if (previous) {
    // The holder may be gone by now. It is given the backing snapper, the one it knows, which need
    // not be this object.
    if (previous->snappedTo) previous->snappedTo->UnSnap_FromSnapperOnly(*_backing);
    // A character snap left the layers alone. What the object carries keeps those of its own snaps: a bag on the
    // hook of a drip stand whose needle leaves a doll, a hat on a doll who leaves a chair.
    if (previous->pair.AsDefault()) Carrying::SetContactless(*previous->snapperObject, false);
  }
  // Both conditions are set even when nothing was snapped, so they take on the new isImmediately
  // before the early return.
  _snapToCharacterCondition.Set({.isImmediately = isImmediately});
  _snapToSomethingCondition.Set({.isImmediately = isImmediately});
  if (!previous) return;

  if (const DefaultSnapPair* ordinary = previous->pair.AsDefault()) Run(ordinary->onUnsnapActions, isImmediately);
  _snapData.Set(None);
  if (auto* freezable = GetInit().GetProperty<IFreezable>()) freezable->SnapperUnsnapped(*previous);
}

void Snapper::Run(const TriggeredActionsWithTarget& actions, bool isImmediately) const {
  // A snap made and undone before post-load therefore plays neither its snap nor its unsnap
  // actions.
  if (_isPostLoaded) actions.Start(*_snapTransform, commonArgs(), {.isImmediate = isImmediately});
}

std::vector<ObjectInit*> Snapper::GetObjectsCarriedAlong() const {
  std::vector<ObjectInit*> objects;
  if (const auto* holder = GetInit().GetProperty<ICustomSnapperHolder>()) objects = holder->GetAllRelatedObjects();
  if (const auto* group = GetInit().GetProperty<ObjectGroup>()) {
    // Appended without a check for duplicates, so an object that both the holder and the group
    // report is listed twice.
    std::ranges::copy(group->GetAllObjects(true), std::back_inserter(objects));
  }
  return objects;
}

IRxVal<Handle<ObjectInit>> Snapper::maybeLastItemInASnapperOrObjectGroupChainInit() {
  // Built on the first call, as it needs the initialized object, and reused by later calls.
  if (!_chainEnd) _chainEnd = FollowSnapChainEnd(GetInit(), this);
  return *_chainEnd;
}

}  // namespace Vozira
