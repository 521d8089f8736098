#pragma once

#include <functional>
#include <memory>

#include "game/actions/triggered_actions.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

/// Something that can happen to an object and make it transmute.
class ITransmuteCondition {
 public:
  virtual ~ITransmuteCondition() = default;

  virtual void Describe(Fields&) {}
  /// Calls `onHit` each time that it comes true, and at once if it is true now, for as long as the object lives.
  virtual void Watch(const ObjectInit& object, std::function<void()> onHit) const = 0;
};

/// Runs a list of actions when its condition comes true: each time, or once and for good. In that case every load
/// repeats the list immediately, with the same random picks.
class TransmuteOnCondition final : public ISerializedInteractable {
 public:
  /// Whether it has happened for good, and the number that its random picks follow.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::TransformOnCondition; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    bool isTransmuted = false;
    int randomValue = 0;
  };

  /// Lets content name the kinds of condition.
  static void RegisterConditions(TypeRegistry& types);

  void Describe(Fields& fields) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

  /// Never true with infinite uses.
  bool isTransmuted() const { return _isTransmuted && !_hasInfiniteUses; }
  void TransformSelf(bool isImmediately);

  PropertySaveDataPtr CreateSaveData() const override;
  void SetStateFromSave(const SaveData& record);

 private:
  void SeedActions(int randomValue) const;

  std::unique_ptr<ITransmuteCondition> _condition;
  bool _hasInfiniteUses = false;
  TriggeredActions _transmuteActions;

  Option<int> _maybeRandomValue;
  bool _isTransmuted = false;
};

}  // namespace Vozira
