#pragma once

#include "game/actions/triggered_action.h"
#include "game/objects/forwarders.h"
#include "game/states/toggle_clickable_forwarder.h"
#include "reactive/rx_ref.h"

namespace Vozira {

/// The knob of a stove: its toggle switches the heat on and off, and its multiplier says how hot it is.
class BurnerControl final : public ISerializedInteractable, public IHasToggle, public IClickable {
 public:
  /// Whether the knob is on. The multiplier starts anew at every load.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::BurnerControl; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    PropertySaveDataPtr toggleClickableSaveData;
  };

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  PropertySaveDataPtr CreateSaveData() const override;
  void SetStateFromSave(const SaveData& record, const PostLoadInitCommonArgs& commonArgs);

  ToggleClickable& toggle() override { return _toggleClickable; }
  bool AreTriggerActionsRunning() const override { return _toggleClickable.AreTriggerActionsRunning(); }
  Task<bool> InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) override;

  void SetSpeed(float speed) { _speedMultiRx.Set(speed); }
  IRxVal<bool> isEnabled() const;
  /// The multiplier while the knob is on, none while it is off.
  IRxVal<Option<float>> cookSpeed() const;

 private:
  ToggleClickable _toggleClickable;
  float _burnSpeedMultiplier = 1;
  /// Kept as it is: a knob without a record starts off whatever this says.
  bool _enabledByDefault = true;
  RxRef<float> _speedMultiRx{1.f};
};

/// Lets content point at an object's burner control.
class BurnerControlForwarder final : public CustomInteractableObjectForwarder<BurnerControl> {};

/// Sets how hot a burner is.
class ChangeBurnerControlSpeed final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_ref); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<BurnerControlForwarder> _ref;
  float _speed = 1;
};

}  // namespace Vozira
