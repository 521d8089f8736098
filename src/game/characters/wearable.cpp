/*
 * Wires a wearable's snapper, draggable and state controller to one object: they are built from
 * the backing's settings, given the same post-load arguments ahead of the base class, and only the
 * position is restored from a save.
 */
#include "game/characters/wearable.h"

#include "engine/content/fields.h"

namespace Vozira {

void Wearable::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_offsetSettings", _drag.offsetSettings).Required();
  fields.Add("_fallOnSurfaceAudio", _drag.fallOnSurfaceAudio);
  fields.Add("_pickUpAudio", _drag.pickUpAudio);
  fields.Add("_snapTypes", _snapTypes);
  fields.Add("_states", _states);
  fields.Add("_weight", _weight);
}

WearableInit::WearableInit(const Wearable& backing, const ObjectInitArgs& args)
    : ObjectInit(args),
      _snapper(*this, backing._snapTypes, backing.dragTransform()),
      _draggable(backing._drag, *this),
      _stateController(backing._states) {
  _snapper.Initialize(*this);
  _stateController.Initialize(*this);
}

void WearableInit::OfferProperties(PropertyQuery& query) {
  query.Offer(_draggable);
  query.Offer(_stateController);
  ObjectInit::OfferProperties(query);
}

void WearableInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  // A fresh record is built just to learn which type the concrete subclass saves, so a record of
  // another type throws before the position changes.
  if (record.GetDataType() != CreateSaveData()->GetDataType()) throw WrongRecordError();
  record.As<PositionedSaveData>().baseSaveData.ApplyPosition(*this);
}

void WearableInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _snapper.PostLoad(commonArgs);
  _draggable.PostLoad(commonArgs);
  // It is handed the snapper's address, so the snapper must live as long as this object.
  _stateController.PostLoadInit(*this, {&_snapper});
  ObjectInit::PostLoad(commonArgs);
}

}  // namespace Vozira
