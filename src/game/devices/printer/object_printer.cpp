#include "game/devices/printer/object_printer.h"

#include <algorithm>

#include "engine/content/fields.h"

namespace Vozira {
namespace {

constexpr int kDisplayRange = 100;  ///< The display shows the last two digits.
constexpr std::string_view kLogPrefix = "Ticket spawner";

}  // namespace

void ObjectPrinter::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_clickable", _clickable);
  fields.Add("_ticketTemplate", _ticketTemplate).Required();
  fields.Add("_snapperHolder", _snapperHolder);
  fields.Add("_objectStateController", _objectStateController);
  fields.Add("_printerDisplayText", _printerDisplayText);
  fields.Add("_maybeDefaultDisplay", _maybeDefaultDisplay);
  fields.Add("_actionAfterPrint", _actionAfterPrint).Required();
  fields.Add("_playParameter", _playParameter);
  fields.Add("_defaultParameter", _defaultParameter);
  fields.Add("_animator", _animator);
  fields.Add("_atLimitActions", _atLimitActions).Required();
}

std::unique_ptr<ObjectInit> ObjectPrinter::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<ObjectPrinterInit>(*this, args);
}

ObjectPrinterInit::ObjectPrinterInit(ObjectPrinter& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  backing._snapperHolder.Initialize(*this);
  backing._clickable.Initialize(*this);
  backing._objectStateController.Initialize(*this);
  backing._atLimitActions.Initialize(*this);
}

void ObjectPrinterInit::OfferProperties(PropertyQuery& query) {
  query.Offer(_backing._snapperHolder);
  query.Offer(_backing._objectStateController);
  ObjectInit::OfferProperties(query);
}

void ObjectPrinterInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  const auto& saved = record.As<ObjectPrinter::SaveData>();
  _spawnedObjectsCount = saved.spawnedObjectsCount;
  RestoreHolder(_backing._snapperHolder, saved, context);
}

void ObjectPrinterInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._snapperHolder.PostLoad(commonArgs);
  _backing._objectStateController.PostLoadInit(*this, {&_backing._snapperHolder, &_backing._clickable});
  _backing._snapperHolder.snapperHolderBase().onUnSnap().Subscribe(tracker(), [this] { OnSpawnedUnsnapped(); });
  ObjectInit::PostLoad(commonArgs);
  // What it printed is still waiting to be taken: its screen shows the number again, as it did before the restart.
  if (currentlySnappedCount() > 0) SetMainNumber(_spawnedObjectsCount);
}

SaveDataPtr ObjectPrinterInit::CreateSaveData() const {
  auto record = std::make_shared<ObjectPrinter::SaveData>();
  record->location = objectLocation();
  record->spawnedObjectsCount = _spawnedObjectsCount;
  record->holderSaveData = _backing._snapperHolder.CreateSaveData();
  return record;
}

Task<bool> ObjectPrinterInit::InvokeAction(const PostLoadInitCommonArgs&, ActionOptions) { return SpawnNewObject(); }

Task<bool> ObjectPrinterInit::SpawnNewObject() {
  // It prints the next once its slot is empty, and has no more of its prints about than a dispenser has out at once.
  // A touch that prints nothing, with a print still waiting in its slot or at that limit, still answers, with a "not
  // now" in place of the hum and wiggle of a print.
  if (currentlySnappedCount() > 0 || !Spawning::HasRoomFor(_backing.ticketTemplate().address(), resolver())) {
    if (!_backing._atLimitActions.isPlaying()) _backing._atLimitActions.Start(commonArgs());
    co_return false;
  }
  const int number = _spawnedObjectsCount = OneMore(_spawnedObjectsCount);
  const Handle<ObjectPrinterInit> self(*this);
  const Handle<ObjectInit> printed(
      SpawnIntoHolder(_backing._snapperHolder, _backing.ticketTemplate().address(), kLogPrefix));
  // The ticket is in its slot at once; the printer answers the touch with its own tap actions, a hum and a wiggle.
  _backing._clickable.actions().Start(commonArgs());
  if (printed) {
    const bool wasHeld = Holds(*printed);
    co_await _backing._actionAfterPrint->Invoke(printed, number);
    if (!self) co_return true;
    // An action that takes its time may see its print taken out, which has emptied the display already: the number
    // stands only for a print that still waits to be taken.
    if (!wasHeld || (printed && Holds(*printed))) SetMainNumber(number);
  }
  SetTrigger(_backing._playParameter);
  co_return true;
}

bool ObjectPrinterInit::Holds(const ObjectInit& object) const {
  return std::ranges::any_of(_backing._snapperHolder.currentlySnapped().value(), [&](const SnappedState& entry) {
    return entry.holderData.snapperObject.get() == &object;
  });
}

void ObjectPrinterInit::OnSpawnedUnsnapped() {
  SetTrigger(_backing._defaultParameter);
  if (currentlySnappedCount() == 0) SetMainNumber(None);
}

void ObjectPrinterInit::SetMainNumber(Option<int> number) const {
  if (_backing._printerDisplayText) {
    _backing._printerDisplayText->SetText(number ? std::to_string(*number % kDisplayRange) : std::string());
  }
  if (_backing._maybeDefaultDisplay) _backing._maybeDefaultDisplay->SetEnabled(!number);
}

void ObjectPrinterInit::SetTrigger(const std::string& name) const {
  if (_backing._animator && !name.empty()) _backing._animator->SetTrigger(name);
}

}  // namespace Vozira
