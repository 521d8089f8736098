#pragma once

#include <memory>
#include <vector>

#include "game/actions/triggered_actions.h"
#include "game/actions/turn_snapped_item_into_liquid.h"
#include "game/liquids/liquid_fill.h"
#include "game/liquids/liquid_state.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/forwarders.h"
#include "game/objects/markers.h"
#include "game/objects/serialized_interactable.h"
#include "game/states/condition_sources.h"
#include "reactive/rx_ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Vozira {

class IAnimation;
class ClickablePartDoorInit;
class ToggleClickable;

/// Makes its object a glass, a cup, a bottle or a tap: it holds drinks, pours them into other containers and into a
/// doll's mouth, and shows them.
class LiquidContainer final : public ISerializedInteractable,
                              public ILiquidContainer,
                              public IReportsLiquid,
                              public IDrinkReceiver {
 public:
  /// The drinks and the floater, as they were.
  struct SaveData final : ISerializedInteractableSaveData {
    LiquidState state;

    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::LiquidContainer; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;
  };

  LiquidContainer();
  ~LiquidContainer() override;

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  PropertySaveDataPtr CreateSaveData() const override;
  void SetStateFromSave(const SaveData& record) { _stateRx.Set(record.state); }

  LiquidState state() const { return _stateRx.value(); }
  void SetState(const LiquidState& state) { _stateRx.Set(state); }
  IRxVal<LiquidState> stateRx() const { return _stateRx; }
  float maxTransferSpeed() const { return _maxTransferSpeed; }

  /// False while its lid or tap is shut.
  bool IsPouringAvailable() const;
  /// The giving side's half of one frame of a pour: false while nothing may flow yet.
  bool LiquidOutUpdate(ObjectInit& thisItemHolder, const LiquidState& newState);
  /// The receiving side's half.
  void LiquidInUpdate(const LiquidState& newState) { _stateRx.Set(newState); }

  const Marker<LiquidContainerType>& ContainerType() const override { return _selfContainerType; }
  bool isInfinite() const override { return _isInfinite; }
  bool CanPourTo(const Marker<LiquidContainerType>& type) const override;
  bool CanPourToIfNotDragged(const Marker<LiquidContainerType>& type) const override;
  bool CanPourFrom(const Marker<LiquidContainerType>& type) const override;
  void PourInto(ILiquidContainer& receiving, ObjectInit& draggedObject) override;
  bool PourIntoMouth(float maxSpeed) override;
  void StopPouring() override;
  float fillAmount() const override { return state().liquids.fillAmount(); }
  void FillWithOneDrink(Color color, float level) override;
  IRxVal<bool> hasSomethingInIt() const override;

  IRxVal<HasLiquidCondition> hasLiquidCondition() const override;

  int drinkCount() const override;
  float TakeDrink(Color color, float amount, float speed) override;

 private:
  /// A pour in which this container gives.
  struct PouringState {
    float startTime = 0;  ///< Game time, in seconds.
    bool shouldAnimate = true;
  };

  LiquidState StartState() const;
  bool ShouldAnimatePour(ObjectInit& thisItemHolder) const;
  void PlayPourEffects(IAnimation* animation, const TriggeredActionsWithTarget& actions, Color color) const;
  void Show(const LiquidState& state) const;
  void StartSloshing();
  /// A bottle's cap is the first door of its object: a tap on the cap opens it, and one anywhere else picks the bottle
  /// up. Null when it has none.
  static std::shared_ptr<ClickablePartDoorInit> FindCap(ObjectInit& object);

  float _maxTransferSpeed = 1;  ///< Containers in each second.
  float _pourStartDelay = 0;    ///< Seconds.
  Handle<Transform> _glassTransform;
  std::unique_ptr<IAnimation> _maybeStartPouringAnimation;
  std::unique_ptr<IAnimation> _maybeEndPouringAnimation;
  TriggeredActionsWithTarget _startPouringActions;
  TriggeredActionsWithTarget _endPouringActions;
  Marker<LiquidContainerType> _selfContainerType;
  std::vector<Marker<LiquidContainerType>> _canReceiveFrom;
  std::vector<Marker<LiquidContainerType>> _canGiveTo;
  std::vector<Marker<LiquidContainerType>> _canGiveToWhenNotDragged;
  std::vector<Marker<SnapType>> _snapTypesToDisableDrinkAnimation;
  bool _isInfinite = false;
  Marker<LiquidType> _automaticallyFillWith;                    ///< May be empty.
  Marker<FloatersInLiquidType> _automaticallyFillWithFloaters;  ///< May be empty.
  Handle<ParticleSystem> _maybeSetParticleSystemColorByLiquidColor;
  std::unique_ptr<ILiquidFill> _liquidFillType;

  RxRef<LiquidState> _stateRx{LiquidState{}};
  ToggleClickable* _maybeToggleable = nullptr;
  std::shared_ptr<ClickablePartDoorInit> _maybeCap;  ///< While it is shut, nothing pours in or out.
  Option<PouringState> _maybeLiquidPouringState;
};

/// Lets content point at an object's liquid container.
class LiquidContainerForwarder final : public CustomInteractableObjectForwarder<LiquidContainer> {};

}  // namespace Vozira
