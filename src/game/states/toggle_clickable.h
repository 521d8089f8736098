#pragma once

#include "game/states/clickable.h"
#include "game/states/condition_records.h"
#include "reactive/rx_ref.h"
#include "toolkit/toggles/state_toggle.h"

namespace Vozira {

/// A switch: one tap runs its "actions", and the next its "_backwardActions". It starts off, and is saved.
class ToggleClickable : public Clickable {
 public:
  /// Whether it was on.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::ToggleClickable; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    bool isClicked = false;
  };

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  /// In place of `Initialize`, for a toggle that belongs to no object.
  void InitializeWithAudio(IAudioManager& audio);

  bool isOn() const { return _condition.value().enabled; }
  /// It changes before the actions start.
  IRxVal<IsToggleableEnabledCondition> maybeIsClicked() const { return _condition; }

  bool AreTriggerActionsRunning() const override;
  // These do their switching inside the call, and dropping the task stops nothing.
  Task<bool> InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) override;
  /// False when it is in that state already.
  Task<bool> ChangeStateTo(bool newState, const PostLoadInitCommonArgs& commonArgs, bool isImmediate);

  PropertySaveDataPtr CreateSaveData() const override;
  /// Runs the saved state's actions immediately, even if it is in that state already.
  void SetStateFromSave(const SaveData& record, const PostLoadInitCommonArgs& commonArgs);
  /// The same for its record inside the record of the object that owns it, which names that object when the record is
  /// of another kind.
  void SetStateFromSave(const PropertySaveDataPtr& record, std::string_view owner,
                        const PostLoadInitCommonArgs& commonArgs);

 private:
  void InitializeBackward(IAudioManager& audio);
  Task<bool> Switch(bool on, const PostLoadInitCommonArgs& commonArgs, ActionOptions options);

  TriggeredActions _backwardActions;
  StateToggleBool _stateToggle;

  RxRef<IsToggleableEnabledCondition> _condition{IsToggleableEnabledCondition{}};
};

}  // namespace Vozira
