/*
 * Fills the bag hanging on a drip with blood for as long as the needle is on a doll. The needle's
 * snap condition and the holder's list of snapped objects are watched together, and a change in
 * them leads to OnStateChanged, which stops the running fill and starts a new one if both needle
 * and bag are in place. Fill then raises the level frame by frame. A save records the drip's
 * location and its holder, but not the needle.
 */
#include "game/devices/clinic/drip_holder.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/game_time.h"
#include "game/objects/capabilities/edibles.h"
#include "reactive/rx_val_zip.h"

namespace Vozira {

void DripHolder::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_bloodGatheringNeedleDraggable", _bloodGatheringNeedleDraggable);
  fields.Add("_bloodGatheringNeedleSnapper", _bloodGatheringNeedleSnapper);
  fields.Add("_characterHolder", _characterHolder);
  // Fill divides by this, so zero must not get through.
  fields.Add("_fillingDurationInSeconds", _fillingDurationInSeconds).Positive();
  fields.Add("_bloodColor", _bloodColor);
  fields.Add("_placeOnCharacter", _placeOnCharacter);
}

std::unique_ptr<ObjectInit> DripHolder::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<DripHolderInit>(*this, args);
}

DripHolderInit::DripHolderInit(DripHolder& backing, const ObjectInitArgs& args) : ObjectInit(args), _backing(backing) {
  _backing._bloodGatheringNeedleDraggable.Initialize(*this);
  _backing._bloodGatheringNeedleSnapper.Initialize(*this);
  _backing._characterHolder.Initialize(*this);
  _backing._placeOnCharacter.Initialize(*this);
}

void DripHolderInit::OfferProperties(PropertyQuery& query) {
  // The drip itself is offered as the holder and forwards to the one for the bag. The needle's
  // place on a doll is not offered; the needle reaches it directly.
  query.Offer(static_cast<ICustomSnapperHolder&>(*this));
  query.Offer(_needle);
  ObjectInit::OfferProperties(query);
}

void DripHolderInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  _backing._characterHolder.SetStateFromSave(record.As<DripHolderSaveData>().holderData, context);
}

void DripHolderInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  ObjectInit::PostLoad(commonArgs);
  _backing._characterHolder.PostLoad(commonArgs);
  _backing._bloodGatheringNeedleDraggable.PostLoad(commonArgs);
  _backing._bloodGatheringNeedleSnapper.PostLoad(commonArgs);
  _backing._placeOnCharacter.PostLoad(_needle.GetTransform());
  _needle.PostLoad();
  // Watching both in one subscription makes the order free: the bag may be hung before or after
  // the needle is put on a doll.
  RxValOps::ZipSubscribe(
      _backing._bloodGatheringNeedleSnapper.snapToCharacterCondition(), _backing._characterHolder.currentlySnapped(),
      tracker(),
      [this](const SnappedToCharacterCondition& needleForBlood, const SharedList<SnappedState>& bloodBagHolder) {
        OnStateChanged(needleForBlood, bloodBagHolder);
      });
}

SaveDataPtr DripHolderInit::CreateSaveData() const {
  auto record = std::make_shared<DripHolderSaveData>();
  record->location = objectLocation();
  record->holderData = _backing._characterHolder.CreateSaveData2();
  return record;
}

void DripHolderInit::OnStateChanged(const SnappedToCharacterCondition& needleForBlood,
                                    const SharedList<SnappedState>& bloodBagHolder) {
  // Cancelled before the checks, so that taking off the needle or the bag also stops the fill. The
  // bag keeps the level it reached, and a later fill goes on from there.
  _pouring.Cancel();
  if (!needleForBlood.isSnapped) return;
  for (const SnappedState& snapped : bloodBagHolder) {
    const Handle<ObjectInit>& bag = snapped.holderData.snapperObject;
    const auto* container = bag ? bag->GetProperty<ILiquidContainer>() : nullptr;
    // Objects that hold no liquid are passed over, and the first one that does is the only one
    // filled.
    if (!container) continue;
    return _pouring.Start(lifetime(), Fill(bag, container->fillAmount()));
  }
}

// The slot that runs it is this object's own. The blood replaces whatever the bag held, and goes no further than full:
// a bag that is full already takes one step, which leaves it full of blood.
Task<> DripHolderInit::Fill(Handle<ObjectInit> bag, float level) {
  while (true) {
    // With a duration of 2 seconds and frames of 0.1 seconds, a step adds 0.05, so a half-full bag
    // takes about ten steps. The level is carried here and not read back from the bag, so a change
    // made to the bag meanwhile is overwritten.
    level = std::min(level + Time::deltaTime() / _backing._fillingDurationInSeconds, 1.f);
    bag->GetProperty<ILiquidContainer>()->FillWithOneDrink(_backing._bloodColor, level);
    if (level >= 1) co_return;
    co_await WaitForNextFrame();
    // The bag can go away during the wait, so it is checked again before the next step uses it.
    // The first step relies on the check in OnStateChanged.
    if (!bag || !bag->HasProperty<ILiquidContainer>()) co_return;
  }
}

}  // namespace Vozira
