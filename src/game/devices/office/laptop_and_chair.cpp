/*
 * Joins a chair's occupancy to a laptop's open state, and from the two chooses the doll's pose,
 * the typing animation and the typing sound. Post-load subscribes to both, and every change
 * arrives in one handler. That handler remembers whether the chair was taken, which separates a
 * doll that has just sat down, reseated a frame later, from one already seated, reseated at once.
 * The desk offers itself as the holder in place of the chair, so snapping passes through it.
 */
#include "game/devices/office/laptop_and_chair.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/states/toggle_clickable_forwarder.h"
#include "reactive/rx_val_zip.h"

namespace Vozira {

void LaptopAndChairSaveData::Serialize(RecordFields& fields) {
  LocatedSaveData::Serialize(fields);
  // The chair's fields go straight into this record, beside the location, and not under a key of
  // their own.
  holderData.Serialize(fields);
}

std::vector<ObjectId> LaptopAndChairSaveData::GetReferencedObjectIds() const {
  std::vector<ObjectId> ids = holderData.GetReferencedObjectIds();
  ids.push_back(location.GetObjectId());
  return ids;
}

void LaptopAndChair::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_snapperHolder", _snapperHolder);
  fields.Add("_snapTypeIdle", _snapTypeIdle);
  fields.Add("_snapTypeActive", _snapTypeActive);
  fields.Add("_laptop", _laptop).Required();
  fields.Add("_typingSound", _typingSound);
  fields.Add("_laptopAnimator", _laptopAnimator);
}

std::unique_ptr<ObjectInit> LaptopAndChair::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<LaptopAndChairInit>(*this, args);
}

LaptopAndChairInit::LaptopAndChairInit(LaptopAndChair& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  _backing._snapperHolder.Initialize(*this);
}

void LaptopAndChairInit::OfferProperties(PropertyQuery& query) {
  query.Offer(static_cast<ICustomSnapperHolder&>(*this));
  ObjectInit::OfferProperties(query);
}

void LaptopAndChairInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  // Through the desk, so that the doll leaves and rejoins the chair through it too, and its pose can change.
  SnapperHolderBase::SetStateFromSave(*this, record.As<LaptopAndChairSaveData>().holderData, context);
}

void LaptopAndChairInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._snapperHolder.PostLoad(commonArgs);
  if (_backing._typingSound) _typingAudio = LazySound(audio(), transform(), _backing._typingSound);
  // If the forwarder gives no toggle, nothing is subscribed and the desk still works as a plain
  // seat.
  if (ToggleClickable* laptop = _backing._laptop->GetProperty()) {
    Quillkit::RxValOps::ZipSubscribe(
        _backing._snapperHolder.conditionSnappedCharacters(), laptop->maybeIsClicked(), tracker(),
        [this](const HasSnappedCharacterCondition& seat, const IsToggleableEnabledCondition& lid) {
          OnStateChange(seat.hasSnappedCharacters, lid.enabled);
        });
  }
  ObjectInit::PostLoad(commonArgs);
}

SaveDataPtr LaptopAndChairInit::CreateSaveData() const {
  auto record = std::make_shared<LaptopAndChairSaveData>();
  record->location = objectLocation();
  record->holderData = _backing._snapperHolder.CreateSaveData2();
  return record;
}

// A doll that sits down at a shut laptop takes the idle pose on the next frame; opening the lid
// later moves it to the active pose at once. When the doll leaves, nothing is reseated, but the
// animation and sound stop.
void LaptopAndChairInit::OnStateChange(bool hasCharacter, bool isOpen) {
  // A doll that has only just sat down is still on its way into place.
  if (hasCharacter && !_hadCharacter) {
    _reseat.Start(lifetime(), ReseatNextFrame());
  } else if (hasCharacter) {
    Reseat(pose(isOpen));
  }
  // Updated after the branches above, which need the previous value to recognise a new arrival.
  _hadCharacter = hasCharacter;
  _isTyping = hasCharacter && isOpen;
  if (_backing._laptopAnimator) _backing._laptopAnimator->SetBool("Play", _isTyping);
  // There may be no track, as when the desk has no typing sound.
  if (IAudioTrackControl* sound = _typingAudio.track()) {
    if (_isTyping) {
      sound->PlayLoop();
    } else {
      sound->StopAudio();
    }
  }
}

const HolderSnapType& LaptopAndChairInit::pose(bool isOpen) const {
  return isOpen ? _backing._snapTypeActive : _backing._snapTypeIdle;
}

// The laptop may have been opened or closed in the meantime.
Task<> LaptopAndChairInit::ReseatNextFrame() {
  co_await WaitForNextFrame();
  // The doll may have left during the wait, and then nothing is reseated. While the chair is
  // taken, `_isTyping` equals the lid's latest state, so it picks the right pose.
  if (_hadCharacter) Reseat(pose(_isTyping));
}

}  // namespace Vozira
