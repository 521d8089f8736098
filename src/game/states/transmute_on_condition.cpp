/*
 * Turns an event on an object into a run of an action list. PostLoad prepares the actions, gives
 * them their random number and then either replays a finished transmutation or hands the condition
 * a callback that leads to TransformSelf. A restored record only fills in the two saved fields, so
 * it has to arrive before PostLoad, which acts on them.
 */
#include "game/states/transmute_on_condition.h"

#include "core/log.h"
#include "core/random.h"
#include "engine/content/fields.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/custom_interactable.h"

namespace Vozira {
namespace {

constexpr int kRandomValueCount = 1000;

int DrawRandomValue() { return Random::Range(0, kRandomValueCount); }

/// A condition about snaps of the listed types. Those of dolls never count.
class SnapCondition : public ITransmuteCondition {
 public:
  void Describe(Fields& fields) final { fields.Add("_snapType", _snapType).NonEmpty(); }

 protected:
  // An empty snap, a pair that is not a default one and an unlisted type all give false.
  bool IsListed(const Option<SnapperData>& snap) const {
    const DefaultSnapPair* pair = snap ? snap->pair.AsDefault() : nullptr;
    return pair && std::ranges::count(_snapType, pair->snapType) != 0;
  }

 private:
  std::vector<Marker<SnapType>> _snapType;
};

/// The object is put into a holder.
class TransmuteOnSnap final : public SnapCondition {
 public:
  void Watch(const ObjectInit& object, std::function<void()> onHit) const override {
    const auto* snapper = object.GetProperty<ICustomSnapper>();
    // An object without a snapper never fires this condition.
    if (!snapper) return;
    // The callback holds a bare pointer to this condition, so the condition must live as long as
    // the object's subscriptions.
    snapper->snapData().Subscribe(object.tracker(), [this, onHit](const Option<SnapperData>& snap) {
      if (IsListed(snap)) onHit();
    });
  }
};

/// A holder lets the object go.
class TransmuteOnUnSnap final : public SnapCondition {
 public:
  void Watch(const ObjectInit& object, std::function<void()> onHit) const override {
    const auto* snapper = object.GetProperty<ICustomSnapper>();
    if (!snapper) return;
    const auto wasListed = std::make_shared<bool>(false);
    snapper->snapData().Subscribe(object.tracker(), [this, onHit, wasListed](const Option<SnapperData>& snap) {
      // The exchange stores whether the new snap is listed and tests the previous answer. Going
      // from a listed holder to none fires; going straight from it to another holder does not,
      // because a snap is still set.
      if (std::exchange(*wasListed, IsListed(snap)) && !snap) onHit();
    });
  }
};

/// The object comes to lie on any surface.
class TransmuteOnSurfaceSnap final : public ITransmuteCondition {
 public:
  void Watch(const ObjectInit& object, std::function<void()> onHit) const override {
    object.surfaceSnapData().Subscribe(object.tracker(), [onHit](const Handle<ISurface>& surface) {
      if (surface) onHit();
    });
  }
};

/// The object has been loaded or spawned.
class TransmuteOnStart final : public ITransmuteCondition {
 public:
  // Runs the callback inside the call, so the actions start before PostLoad returns.
  void Watch(const ObjectInit&, std::function<void()> onHit) const override { onHit(); }
};

}  // namespace

void TransmuteOnCondition::SaveData::Serialize(RecordFields& fields) {
  fields.Add("trs", isTransmuted);
  fields.AddWithin("rnd", randomValue, Domain{0, kRandomValueCount - 1});
}

void TransmuteOnCondition::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  if (auto* property = object.GetPropertyForRecord<TransmuteOnCondition>()) property->SetStateFromSave(*this);
}

void TransmuteOnCondition::RegisterConditions(TypeRegistry& types) {
  types.Add<ITransmuteCondition, TransmuteOnSnap, TransmuteOnUnSnap, TransmuteOnSurfaceSnap, TransmuteOnStart>();
}

void TransmuteOnCondition::Describe(Fields& fields) {
  fields.Add("_condition", _condition).Required();
  fields.Add("_hasInfiniteUses", _hasInfiniteUses);
  fields.Add("_transmuteActions", _transmuteActions);
}

void TransmuteOnCondition::PostLoad(const PostLoadInitCommonArgs&) {
  if (!isInitialized()) return Log::Error("TransmuteOnCondition was not initialized!");
  _transmuteActions.Initialize(GetInit());
  if (!_maybeRandomValue) _maybeRandomValue = DrawRandomValue();
  // The number must reach the actions before anything below can start them. With infinite uses it
  // is not handed out.
  if (!_hasInfiniteUses) SeedActions(*_maybeRandomValue);
  // A transmutation that is done for good is replayed and its condition is no longer watched.
  if (isTransmuted()) return TransformSelf(true);
  _condition->Watch(GetInit(), [this] { TransformSelf(false); });
}

void TransmuteOnCondition::SeedActions(int randomValue) const {
  for (const auto& action : _transmuteActions.actions()) {
    if (auto* randomized = dynamic_cast<ITriggeredActionRandomized*>(action.get())) {
      randomized->SetRandomValue(randomValue);
    }
  }
}

// The immediate form passes the guard because PostLoad uses it when the flag is already set. With
// infinite uses isTransmuted() stays false, so each hit gets through.
void TransmuteOnCondition::TransformSelf(bool isImmediately) {
  if (isTransmuted() && !isImmediately) return;
  // Set before the actions start, so that a hit during their run is dropped when there is only one
  // use.
  _isTransmuted = true;
  _transmuteActions.Start(commonArgs(), {.isImmediate = isImmediately, .needToWaitForPreviousRunToRunAgain = false});
}

PropertySaveDataPtr TransmuteOnCondition::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  record->isTransmuted = isTransmuted();
  // Before PostLoad there may be no number yet; the record then gets a fresh one, which the
  // property itself does not keep.
  record->randomValue = _maybeRandomValue ? *_maybeRandomValue : DrawRandomValue();
  return record;
}

void TransmuteOnCondition::SetStateFromSave(const SaveData& record) {
  _isTransmuted = record.isTransmuted;
  _maybeRandomValue = record.randomValue;
}

}  // namespace Vozira
