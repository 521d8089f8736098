/*
 * Runs a machine that keeps one plant in its holder, mirrors that plant's variants on itself and
 * limits how many of its plants may exist at once. An empty holder leads to a delayed check, which
 * spawns a plant, gives it random variants and snaps it in; snapping ends the checks still
 * waiting, and unsnapping starts another. The list of spawned plants is shared by the limit, the
 * lights and the save record, and it shrinks only when one of those plants is destroyed. Checks
 * begin only after a load has finished, so restoring the holder cannot set off a spawn.
 */
#include "game/devices/lab/dna_editor.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/tweening/tween.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/object_resolver.h"
#include "reactive/rx_val_zip.h"

namespace Vozira {
namespace {

constexpr float kSpawnCheckSeconds = 1;  ///< How long an empty holder waits before a plant grows in it.
constexpr float kReplacedShrinkSeconds = 0.25f;
// An absolute local scale for x and y, not a share of the plant's own scale.
constexpr float kPopInStartScale = 0.01f;

}  // namespace

void DnaEditorButton::Describe(Fields& fields) {
  fields.Add("_clickablePart", _clickablePart).Required();
  fields.Add("_manyVariantsType", _manyVariantsType).Required();
}

void DnaEditorSpawnLimitData::Describe(Fields& fields) {
  fields.Add("_spriteRenderers", spriteRenderers);
  fields.Add("_spriteOn", spriteOn).Required();
  fields.Add("_spriteOff", spriteOff).Required();
}

void DnaEditorSaveData::Serialize(RecordFields& fields) {
  // A record without "ids" still loads and leaves the list as it is, while writing always stores
  // it.
  if (!fields.isReading() || fields.Has("ids")) fields.Add("ids", inits);
  LocatedSaveData::Serialize(fields);
  holderData.Serialize(fields);
}

std::vector<ObjectId> DnaEditorSaveData::GetReferencedObjectIds() const {
  std::vector<ObjectId> ids = holderData.GetReferencedObjectIds();
  ids.push_back(location.GetObjectId());
  return ids;
}

void DnaEditor::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_dnaPlant", _dnaPlant).Required();
  fields.Add("_buttons", _buttons);
  fields.Add("_manyVariantsProperty", _manyVariantsProperty);
  fields.Add("_snapperHolder", _snapperHolder);
  fields.Add("_spawnLimitData", _spawnLimitData);
  fields.Add("_ease", _ease);
  fields.Add("_duration", _duration);
  fields.Add("_overshootOrAmplitude", _overshootOrAmplitude);
  fields.Add("_period", _period);
}

std::unique_ptr<ObjectInit> DnaEditor::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<DnaEditorInit>(*this, args);
}

DnaEditorInit::DnaEditorInit(DnaEditor& backing, const ObjectInitArgs& args) : ObjectInit(args), _backing(backing) {
  // One entry for each described button, in the same order: PostLoad pairs the two lists by index.
  for (const DnaEditorButton& button : backing._buttons) {
    _buttons.push_back({std::make_shared<ClickablePartInit>(button.clickablePart(), *this)});
  }
  backing._manyVariantsProperty.Initialize(*this);
  backing._snapperHolder.Initialize(*this);
  // Subscribed here rather than after the load, so that every later way of seating a plant, by
  // spawning or by dropping, updates the machine through this one place.
  backing._snapperHolder.onSnap().Subscribe(tracker(), [this](const SnappedState& state) {
    if (const ObjectInit* plant = state.holderData.snapperObject.get()) CopyFeaturesOf(*plant);
  });
  Quillkit::RxValOps::ZipSubscribe(
      spawnedObjects(), backing._snapperHolder.currentlySnapped(), tracker(),
      [this](const ObjectList& spawned, const SharedList<SnappedState>& snapped) {
        // A plant still sitting in the holder does not count as handed out, so its light stays on
        // until it is taken away.
        SetOnOffSprites(static_cast<int>(spawned.size()) - static_cast<int>(snapped.size()));
      });
}

void DnaEditorInit::OfferProperties(PropertyQuery& query) {
  ObjectInit::OfferProperties(query);
  // AdvanceFeature looks up the machine's own variants through GetProperty, which relies on this
  // offer.
  query.Offer(_backing._manyVariantsProperty);
}

void DnaEditorInit::CopyFeaturesOf(const ObjectInit& plant) {
  const auto* features = plant.GetProperty<ManyVariantsProperty>();
  if (!features) return;
  for (const auto& variant : features->variants()) {
    _backing._manyVariantsProperty.TryAdvanceState(variant->variantType(), variant->currentVariant().value(), true);
  }
}

// Lights go out from the end of the row. With 5 lights, 3 spawned plants and 1 of them in the
// holder, count is 2, so indices 0 to 2 are on and 3 and 4 are off.
void DnaEditorInit::SetOnOffSprites(int count) {
  const DnaEditorSpawnLimitData& lights = _backing._spawnLimitData;
  const int n = static_cast<int>(lights.spriteRenderers.size());
  for (int i = 0; i < n; ++i) {
    lights.spriteRenderers[i]->SetSprite(i < n - count ? lights.spriteOn : lights.spriteOff);
  }
}

void DnaEditorInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  const auto& saved = record.As<DnaEditorSaveData>();
  _backing._snapperHolder.SetStateFromSave(saved.holderData, context);
  std::vector<Handle<ObjectInit>> spawned(_spawnedObjects.value().begin(), _spawnedObjects.value().end());
  // A saved id that no longer resolves to an object is skipped, and so takes up none of the limit.
  for (const ObjectId& id : PresentIds(saved.inits)) {
    if (ObjectInit* plant = resolver().TryGetObjectById(id)) spawned.emplace_back(*plant);
  }
  _spawnedObjects.Set(ObjectList(std::move(spawned)));
}

void DnaEditorInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._snapperHolder.PostLoad(commonArgs);
  // A restored plant sat down before its own features were read back, so the machine shows them once all are.
  for (const ObjectInit* plant : _backing._snapperHolder.GetMembers()) CopyFeaturesOf(*plant);
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    _buttons[i].init->onFinish().Subscribe(tracker(), [this, i] { AdvanceFeature(_backing._buttons[i]); });
  }
  Spawning::preObjectDestroy().Subscribe(tracker(), [this](const Handle<ObjectInit>& gone) {
    const ObjectList& spawned = _spawnedObjects.value();
    // The event covers objects from elsewhere too; only the loss of a plant from this list frees a
    // place.
    if (!spawned.contains(gone)) return;
    std::vector<Handle<ObjectInit>> left;
    std::ranges::copy_if(spawned, std::back_inserter(left), [&](const Handle<ObjectInit>& h) { return h != gone; });
    _spawnedObjects.Set(ObjectList(std::move(left)));
    // Empty because it had handed out all it may, it grows the next once one of those goes, as a load would.
    if (_isWatching && _backing._snapperHolder.currentlySnapped().value().empty()) CheckSpawnWithNewCancellationToken();
  });
  ObjectInit::PostLoad(commonArgs);
  Spawn(lifetime(), WaitForLoadThenWatch(*this));
}

Task<> DnaEditorInit::WaitForLoadThenWatch(Handle<DnaEditorInit> editor) {
  while (editor->initParameters().isLoadingSave) co_await WaitForNextFrame();
  SnapperHolder& holder = editor->_backing._snapperHolder;
  holder.onSnap().Subscribe(editor->tracker(),
                            [raw = editor.get()](const SnappedState&) { raw->CancelPendingCheck(); });
  holder.snapperHolderBase().onUnSnap().Subscribe(editor->tracker(), [raw = editor.get()](const Handle<ObjectInit>&) {
    raw->CheckSpawnWithNewCancellationToken();
  });
  // Until this is set, a destroyed plant only leaves the list and starts no check. The check below
  // then serves a holder that is empty from the start, for which no unsnap event would come.
  editor->_isWatching = true;
  editor->CheckSpawnWithNewCancellationToken();
}

void DnaEditorInit::CancelPendingCheck() {
  // Every waiting check holds a copy of this flag, so setting it stops them all. The member must
  // then be cleared, or the next check would share a flag that is already set and end without
  // spawning.
  if (_maybeCancellationTokenSource) **_maybeCancellationTokenSource = true;
  _maybeCancellationTokenSource = None;
}

void DnaEditorInit::CheckSpawnWithNewCancellationToken() {
  // A flag that has not been cancelled is reused, so several checks can wait at once and one snap
  // ends them all.
  if (!_maybeCancellationTokenSource) _maybeCancellationTokenSource = std::make_shared<bool>(false);
  Spawn(lifetime(), CheckSpawn(*this, *_maybeCancellationTokenSource));
}

Task<> DnaEditorInit::CheckSpawn(Handle<DnaEditorInit> editor, CancelFlag cancelled) {
  co_await Delay(kSpawnCheckSeconds);
  if (*cancelled) co_return;
  // The holder is looked at again after the delay, because it may have been filled meanwhile. The
  // limit counts plants that exist, wherever they are: with 3 lights, a third plant may grow while
  // 2 exist, but a fourth must wait until one is destroyed.
  const bool isEmpty = editor->_backing._snapperHolder.currentlySnapped().value().empty();
  if (isEmpty && editor->_spawnedObjects.value().size() < editor->spawnLimit()) editor->SpawnPlant();
}

void DnaEditorInit::SpawnPlant() {
  SnapperHolder& holder = _backing._snapperHolder;
  const Vector3 at = holder.snapTransform().position();
  ObjectInit* plant = Spawning::Spawn(at, _backing._dnaPlant.address(), resolver());
  if (!plant) {
    Log::Error("DNA Editor - spawning went wrong");
    return;
  }
  // Recorded before the snap is tried, so a plant that cannot be seated and falls instead still
  // counts toward the limit.
  std::vector<Handle<ObjectInit>> spawned(_spawnedObjects.value().begin(), _spawnedObjects.value().end());
  spawned.emplace_back(*plant);
  _spawnedObjects.Set(ObjectList(std::move(spawned)));
  // The variants are settled before the plant is seated, since the snap handler copies them onto
  // the machine.
  if (auto* features = plant->GetProperty<ManyVariantsProperty>()) features->RandomizeAllVariants(true);

  auto* snapper = plant->GetProperty<ICustomSnapper>();
  const Option<SnapPlan> plan = snapper ? SnapPlan::For(*this, *snapper) : None;
  if (!plan) {
    Log::Error("DNA Editor - no snapper or can't interact with holder");
    plant->transform().SetPosition(at);
    Carrying::LetFall(*plant, false);
    return;
  }
  plan->CarryOut(false);
  Transform& transform = plant->transform();
  // Read only after the snap, so that the pop-in ends at the scale the plant has once seated. Only
  // x and y start small; z keeps its value throughout.
  const Vector3 scale = transform.localScale();
  transform.SetLocalScale({kPopInStartScale, kPopInStartScale, scale.z});
  TweenLocalScale(transform, scale, _backing._duration)
      .SetEase(_backing._ease, _backing._overshootOrAmplitude, _backing._period);
  holder.Sort(false);
}

void DnaEditorInit::AdvanceFeature(const DnaEditorButton& button) {
  const SharedList<SnappedState>& snapped = _backing._snapperHolder.currentlySnapped().value();
  // With no plant inside, a tap changes nothing, so the machine does not move on alone. Otherwise
  // plant and machine take the same step, having been matched when the plant was seated.
  if (snapped.empty()) return;
  if (const ObjectInit* plant = snapped[0].holderData.snapperObject.get()) {
    if (auto* features = plant->GetProperty<ManyVariantsProperty>()) {
      features->TryAdvanceState(button.manyVariantsType(), None, false);
    }
  }
  if (auto* own = GetProperty<ManyVariantsProperty>()) own->TryAdvanceState(button.manyVariantsType(), None, false);
}

void DnaEditorInit::SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) {
  SnapperHolder& holder = _backing._snapperHolder;
  const SharedList<SnappedState>& snapped = holder.currentlySnapped().value();
  // While a save loads, nothing is destroyed to make room. The comparison with the incoming object
  // keeps a plant that is snapped again from being destroyed as its own predecessor.
  if (!snapped.empty() && !initParameters().isLoadingSave) {
    if (ObjectInit* old = snapped[0].holderData.snapperObject.get(); old && old != holderData.snapperObject.get()) {
      Spawning::Destroy(*old, {.duration = kReplacedShrinkSeconds});
    }
  }
  holder.SnapSomethingOnIt(holderData, isImmediately, proof);
}

Option<std::vector<ClickableData>> DnaEditorInit::GetActiveClickableParts() {
  std::vector<ClickableData> parts;
  parts.reserve(_buttons.size());
  for (const ClickableData& button : _buttons) {
    // Whether a button can be clicked changes with running actions, so it is asked anew on each
    // call instead of being kept in _buttons.
    parts.push_back({button.init, button.init->canBeClickedAndNoActionsArePlaying()});
  }
  return parts;
}

SaveDataPtr DnaEditorInit::CreateSaveData() const {
  auto record = std::make_shared<DnaEditorSaveData>();
  record->location = objectLocation();
  record->holderData = _backing._snapperHolder.CreateSaveData2();
  for (const ObjectInit* plant : Living(_spawnedObjects.value())) record->inits.emplace_back(plant->GetObjectId());
  return record;
}

}  // namespace Vozira
