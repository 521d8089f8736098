#pragma once

#include <memory>
#include <vector>

#include "game/objects/capabilities/hover_targets.h"
#include "game/objects/serialized_interactable.h"
#include "game/states/object_state.h"

namespace Vozira {

class Conditions;

/// Makes an object's looks and sounds follow its facts. It tests every state once at post-load, and all of them again
/// whenever a fact that any of them has asked for changes.
class ObjectStateController final : public ISerializedInteractable, public IObjectStateController {
 public:
  using States = std::vector<std::shared_ptr<IObjectState>>;

  /// The records of the states that have one, by their place in the list.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::ObjectStateController; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    OrderedMap<int, StateRecord> states;
  };

  ObjectStateController() = default;
  /// For a kind of object that has a list of states among its own fields.
  explicit ObjectStateController(States states) : _states(std::move(states)) {}

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs&) override { PostLoadInit(GetInit()); }
  /// The one call that a kind of object must make for a controller that it embeds. `parts` are properties to read facts
  /// from besides those that the object offers.
  void PostLoadInit(ObjectInit& object, std::vector<IProperty*> parts = {});

  bool ChecksHoverOf(const InteractableObjectHolderRef& source) const override;
  void OnHover(const ObjectLocation& draggedObject) override;
  void OnUnHover(const ObjectLocation& draggedObject) override;
  /// Whether a state decides the object's angle.
  bool HasDefaultRotation() const;

  PropertySaveDataPtr CreateSaveData() const override;
  /// It is applied at post-load.
  void SetStateFromSave(const SaveData& record) { _savedStates = record.states; }

 private:
  void CollectHoverItems();
  /// False after a failure, which is logged.
  bool RunFirstTest();
  void Retest();
  /// False, and logged, if it threw.
  bool Test(IObjectState& state, bool isImmediately);
  void ApplySavedStates();
  void SetHovering(const ObjectLocation& draggedObject, bool isHovering);
  StateContext Context(bool isImmediately) const;

  States _states;

  std::shared_ptr<Conditions> _conditions;  ///< From post-load on.
  std::vector<InteractableObjectHolderRef> _itemsToCheckForHover;
  OrderedMap<int, StateRecord> _savedStates;
};

}  // namespace Vozira
