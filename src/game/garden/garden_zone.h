#pragma once

#include <memory>
#include <vector>

#include "core/serializable_dictionary.h"
#include "engine/async/task.h"
#include "engine/content/validation.h"
#include "game/garden/gardening_step.h"
#include "game/interaction/interaction_zone.h"
#include "game/interaction/snap/snapper_holder_base.h"
#include "game/objects/capabilities/zones.h"
#include "game/objects/object_init.h"

namespace Engine {
class Animator;
}

namespace Vozira {

/// A way out of a gardening step, and the tools that take it.
struct GardeningStepData {
  Marker<GardeningStep> nextGardeningStep;
  ZoneTypes zoneTypes;

  void Describe(Fields& fields);
};

/// The step that a plot is at, the seed in it, and the plant that stands on it.
struct GardenZoneSaveData final : LocatedSaveData {
  std::string currentStage;  ///< The step's name.
  Option<std::string> templateAddress;
  SnapperHolderBase::SaveData holderData;

  SaveDataType GetDataType() const override { return SaveDataType::GardenZone; }
  void Serialize(RecordFields& fields) override;
  std::vector<ObjectId> GetReferencedObjectIds() const override;
};

/// A garden plot. Tools held in it take it from step to step; a seed bag plants a seed, and the fully grown step puts
/// the seed's plant on it. When the plant's last fruit is picked, the plant goes and the plot moves on.
class GardenZone final : public InteractableObjectBase, public ICustomValidation {
 public:
  using SaveData = GardenZoneSaveData;
  using StepMap = SerializableDictionary<Marker<GardeningStep>, std::vector<GardeningStepData>>;

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class GardenZoneInit;

  InteractionZone _interactionZone;
  SnapperHolderBase _snapperHolderBase;
  Handle<Animator> _animator;
  Handle<Transform> _snapParent;
  Option<ObjectInFront> _objectInFront;
  Marker<GardeningStep> _firstStep;
  Marker<ZoneTypeObject> _plantZone;
  StepMap _gardeningStepDataMap;  ///< A step that is no key leads nowhere.
};

/// The running side of a garden plot. It is the holder of its plant, and nothing can be dropped onto it by hand.
class GardenZoneInit final : public ObjectInit, public ICustomSnapperHolder, public IInteractionZone {
 public:
  GardenZoneInit(GardenZone& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;

  const GardeningStepInit& currentStep() const { return *_currentStep; }
  const Option<TemplateAddress>& plantAddress() const { return _plantAddress; }

  const ZoneTypes& GetTypes() const override { return _acceptedTypes; }
  bool CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const override;
  void OnEnterInteractionZone(ObjectInit& object) override;
  void OnStayInteractionZone(ObjectInit& object) override;
  void OnLeaveInteractionZone(ObjectInit& object) override;

  std::span<const HolderSnapType> GetSnapTypes() const override { return _backing._snapperHolderBase.GetSnapTypes(); }
  Transform& snapTransform() const override { return *_backing._snapParent; }
  TriggerForwarder* specificTriggerForwarder() const override { return nullptr; }
  IRxVal<SharedList<SnappedState>> currentlySnapped() const override {
    return _backing._snapperHolderBase.currentlySnapped();
  }
  IRxObservable2<SnappedState> onSnap() const override { return _backing._snapperHolderBase.onSnap(); }
  CanSnapSomethingOnItResult CanSnapSomethingOnIt(const ObjectInit&) override {
    return CanSnapSomethingOnItResult::Disabled;
  }
  void SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) override;
  void UnSnap_FromSnapperOnly(ICustomSnapper& snapper) override {
    _backing._snapperHolderBase.UnSnap_FromSnapperOnly(snapper);
  }

  Option<ObjectInFront> objectInFront() const override { return _backing._objectInFront; }
  void Sort(bool isInitial) override;
  float Depth(int recursionDepth) const override;
  std::vector<ObjectInit*> GetAllRelatedObjects() const override {
    return _backing._snapperHolderBase.GetAllRelatedObjects();
  }
  IObjectGroup& FindRootIObjectGroup() override { return *this; }
  void PlaceForSave() override { LookAtNewPlant(); }

 private:
  GardeningStepInit* FindStep(const Marker<GardeningStep>& step) const;
  /// Null when the step leads nowhere.
  const std::vector<GardeningStepData>* TransitionsOf(GardeningStepInit& step);
  void SetCurrentStep(GardeningStepInit& step);
  void AdvanceToNextStep(const Option<ZoneTypes>& toolTypes);
  GardeningStepInit& GetNextStep(const std::vector<GardeningStepData>& transitions, const ZoneTypes& types);
  void TakeSeed(ObjectInit& tool);
  void SpawnPlant();
  /// Once the new plant has grown in, or at once where a save or the view leaving the storey comes first: what it and
  /// its fruit hide, or what hides them, comes down again where it shows, as round what a maker puts in its holder.
  void LookAtNewPlant();
  static Task<> LookOnceGrown(Handle<GardenZoneInit> bed, float seconds);
  void WatchPlant(const SharedList<SnappedState>& snapped);
  void RemovePlantWhenBare(Handle<ObjectInit> plant, const SharedList<SnappedState>& fruit);

  GardenZone& _backing;
  std::vector<std::unique_ptr<GardeningStepInit>> _gardeningStepInitMap;  ///< In the designer's order.
  GardeningStepInit* _currentStep;
  ZoneTypes _acceptedTypes;  ///< Those of every way out of the current step.
  Option<TemplateAddress> _plantAddress;
  DisposableTracker _plantTracker;
  /// The plant that grows in, not looked at yet.
  Handle<ObjectInit> _newPlant;
  std::vector<const GardeningStepInit*> _reportedEndSteps;  ///< Steps with an empty list, logged once each.
  bool _isPostLoaded = false;
};

}  // namespace Vozira
