/*
 * Joins a stove knob's toggle and its heat multiplier into one reactive value, `cookSpeed`, which
 * burning objects read. Clicks, saving and restoring are passed on to the toggle, which alone
 * holds the on or off state. The multiplier comes from content at `Initialize` and can be changed
 * later by the action at the end.
 */
#include "game/food/burner_control.h"

#include "engine/content/fields.h"
#include "game/objects/custom_interactable.h"
#include "game/save/save_data.h"
#include "reactive/rx_val_zip.h"

namespace Vozira {

void BurnerControl::SaveData::Serialize(RecordFields& fields) { fields.Add("tgl", toggleClickableSaveData); }

void BurnerControl::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const {
  if (auto* control = object.GetProperty<BurnerControl>()) control->SetStateFromSave(*this, context.commonArgs);
}

void BurnerControl::Describe(Fields& fields) {
  fields.Add("_toggleClickable", _toggleClickable);
  fields.Add("_burnSpeedMultiplier", _burnSpeedMultiplier);
  fields.Add("_enabledByDefault", _enabledByDefault);
}

void BurnerControl::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _toggleClickable.Initialize(init);
  // Copied, so that `SetSpeed` changes the running value and leaves the one from content alone.
  _speedMultiRx.Set(_burnSpeedMultiplier);
}

void BurnerControl::PostLoad(const PostLoadInitCommonArgs&) {
  // The toggle holds its off state from the start, so `_enabledByDefault` finds it never empty: a knob without a
  // record starts off, which is how the stoves have always behaved.
}

PropertySaveDataPtr BurnerControl::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  record->toggleClickableSaveData = _toggleClickable.CreateSaveData();
  return record;
}

void BurnerControl::SetStateFromSave(const SaveData& record, const PostLoadInitCommonArgs& commonArgs) {
  _toggleClickable.SetStateFromSave(record.toggleClickableSaveData, GetInit().name(), commonArgs);
}

Task<bool> BurnerControl::InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) {
  return _toggleClickable.InvokeAction(commonArgs, options);
}

IRxVal<bool> BurnerControl::isEnabled() const {
  return _toggleClickable.maybeIsClicked().Map([](const IsToggleableEnabledCondition& state) { return state.enabled; });
}

IRxVal<Option<float>> BurnerControl::cookSpeed() const {
  // Off gives none, while on with a multiplier of 0 gives 0; a burnable treats both as no heat.
  // With a multiplier of 2, switching the knob on turns none into 2.
  return RxValOps::Zip(isEnabled(), _speedMultiRx.AsVal(),
                       [](bool enabled, float speed) { return enabled ? Some(speed) : Option<float>(); });
}

void ChangeBurnerControlSpeed::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_ref", _ref).Required();
  fields.Add("_speed", _speed);
}

Task<> ChangeBurnerControlSpeed::PlayAction(ActionRun) {
  // An object without a burner control is passed over. A speed set while the knob is off is kept
  // and takes effect once it is switched on.
  if (BurnerControl* control = _ref->GetProperty()) control->SetSpeed(_speed);
  return {};
}

}  // namespace Vozira
