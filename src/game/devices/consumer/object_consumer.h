#pragma once

#include <memory>
#include <vector>

#include "game/actions/triggered_actions.h"
#include "game/interaction/drag/draggable.h"
#include "game/interaction/hand_held.h"
#include "game/interaction/snap/snapper.h"
#include "game/objects/capabilities/devices.h"
#include "game/states/animator_effects.h"
#include "game/states/many_variants_property.h"
#include "game/states/object_state_controller.h"

namespace Vozira {

/// Where a bin or an eater stands, and the looks that it was given.
struct ObjectConsumerSaveData final : PositionedSaveData {
  ManyVariantsProperty::SaveData variants;

  SaveDataType GetDataType() const override { return SaveDataType::Trashcan; }
  void Serialize(RecordFields& fields) override;
};

/// Takes away what is let go over it: a bin, or a creature that eats. A filter can narrow what it takes.
class ObjectConsumer final : public InteractableObjectBase {
 public:
  using SaveData = ObjectConsumerSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class ObjectConsumerInit;

  bool _canBeDestroyed = false;
  Handle<Transform> _destination;  ///< The mouth.
  bool _extraOptions = false;      ///< Turns the filter on.
  std::unique_ptr<Draggable> _maybeDraggable;
  std::unique_ptr<HandHeld> _maybeHandheld;
  std::unique_ptr<Snapper> _maybeSnapper;
  std::unique_ptr<ManyVariantsProperty> _maybeManyVariantsProperty;
  std::unique_ptr<AnimatorEffects> _maybeAnimatorEffects;
  std::unique_ptr<ObjectStateController> _maybeStateController;
  std::vector<HolderSnapType> _typesFilter;  ///< Empty takes everything.
  bool _canConsumeFood = true;               ///< Food passes the filter.
  bool _shouldPlayParticlesAtFood = true;
  TriggeredActions _activeActions;
  TriggeredActions _openActions;
  TriggeredActions _closeActions;
};

/// The running side of a consumer. It swallows one thing at a time.
class ObjectConsumerInit final : public ObjectInit, public IObjectConsumer {
 public:
  ObjectConsumerInit(ObjectConsumer& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  bool canBeDestroyed() const override { return _backing._canBeDestroyed; }

  bool isBusy() const override { return _isBusy; }
  bool CanDestroy(const ObjectInit& object) const override;
  void Open() override { PlayOpenActions(true); }
  void Close() override { PlayOpenActions(false); }
  void Destroy(ObjectInit& object) override;

 private:
  void PlayOpenActions(bool forward) const;
  Task<> Swallow(Handle<ObjectInit> object);

  ObjectConsumer& _backing;
  bool _isBusy = false;
};

}  // namespace Vozira
