/*
 * Runs a garden plant that grows in with fruit on its places, gives the fruit up one by one and
 * comes back from a save. The plant stands on its plot as a snapper and holds fruit through a
 * small holder that forwards to a core. Spawning and restoring hang fruit by the same method, and
 * unsnapping goes through the plant, so that its list of place indexes stays parallel to the
 * core's list of snapped fruit. A save writes both lists, and restoring pairs them again by
 * position.
 */
#include "game/garden/garden_plant.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/tweening/tween.h"
#include "game/interaction/placement/simple_animations.h"
#include "game/interaction/sorting_helpers.h"
#include "game/objects/object_resolver.h"

namespace Vozira {
namespace {

/// The share of its full size in x and y at which a new plant starts to grow.
constexpr float kSproutScale = 0.2f;

}  // namespace

void GardenPlantSpawnData::Describe(Fields& fields) {
  fields.Add("positionTransform", positionTransform).Required();
  fields.Add("animation", animation);
}

void GardenPlantSaveData::Serialize(RecordFields& fields) {
  PositionedSaveData::Serialize(fields);
  holderData.Serialize(fields);
  fields.Add("msk", snappedIndexes);
}

std::vector<ObjectId> GardenPlantSaveData::GetReferencedObjectIds() const {
  std::vector<ObjectId> ids = holderData.GetReferencedObjectIds();
  ids.push_back(GetLocation().GetObjectId());
  return ids;
}

void GardenPlant::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_spawnDatas", _spawnDatas);
  fields.Add("_gardenPlantFruit", _gardenPlantFruit).Required();
  fields.Add("_snapperHolderBase", _snapperHolderBase);
  fields.Add("_snapParent", _snapParent).Required();
  fields.Add("_objectInFront", _objectInFront);
  fields.Add("_snapTypes", _snapTypes);
  fields.Add("_snapTransform", _snapTransform).Required();
  fields.Add("_ease", _ease);
  fields.Add("_duration", _duration);
  fields.Add("_overshootOrAmplitude", _overshootOrAmplitude);
  fields.Add("_period", _period);
}

std::unique_ptr<ObjectInit> GardenPlant::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<GardenPlantInit>(*this, args);
}

ObjectInit& GardenPlantFruitHolder::GetInit() const { return _plant; }

SnapperHolderBase& GardenPlantFruitHolder::core() const { return _plant._backing._snapperHolderBase; }

Transform& GardenPlantFruitHolder::snapTransform() const { return *_plant._backing._snapTransform; }

// Only changes the parent. HangFruit is what enters the fruit in the core and notes its place.
void GardenPlantFruitHolder::SnapSomethingOnIt(const HolderData& holderData, bool, CanSnap) {
  holderData.snapper->GetSnappingTransform().SetParent(_plant._backing._snapParent.get());
}

// Goes through the plant and not straight to the core, or the fruit's place index would stay
// behind.
void GardenPlantFruitHolder::UnSnap_FromSnapperOnly(ICustomSnapper& snapper) { _plant.UnSnapFruit(snapper); }

Option<ObjectInFront> GardenPlantFruitHolder::objectInFront() const { return _plant._backing._objectInFront; }

void GardenPlantFruitHolder::Sort(bool isInitial) {
  SortingHelpers::SortObjects(GetMembers(), _plant._backing._snapParent->position().z, SortingType::YPosition,
                              objectInFront(), isInitial);
}

float GardenPlantFruitHolder::Depth(int recursionDepth) const {
  return core().Depth(*_plant._backing._snapParent, objectInFront(), recursionDepth);
}

// The full scale is taken here, before Spawn shrinks the transform; growth ends at it and
// FinishGrowing sets it.
GardenPlantInit::GardenPlantInit(GardenPlant& backing, const ObjectInitArgs& args)
    : ObjectInit(args),
      _backing(backing),
      _snapper(*this, backing._snapTypes, *backing._snapTransform),
      _fruitHolder(*this),
      _initialScale(backing._snapTransform->localScale()) {
  _snapper.Initialize(*this);
  _backing._snapperHolderBase.Init(*this);
}

void GardenPlantInit::OfferProperties(PropertyQuery& query) {
  ObjectInit::OfferProperties(query);
  query.Offer(_fruitHolder);
}

// The plant's own snapper is loaded first, as its snapping transform is handed to the holder core.
void GardenPlantInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _snapper.PostLoad(commonArgs);
  _backing._snapperHolderBase.PostLoad(_snapper.GetSnappingTransform());
  ObjectInit::PostLoad(commonArgs);
}

// Fills the places in order until no more fruit may be out. A place whose fruit fails to spawn or
// to fit is passed over, and the others keep their own index: if the second of three fails, the
// list is 0, 2.
void GardenPlantInit::Spawn() {
  const auto& points = _backing._spawnDatas;
  for (int index = 0; index < std::ssize(points); ++index) {
    // The fruit that nobody has eaten is still about: a new plant grows no more than a dispenser has out.
    if (!Spawning::HasRoomFor(_backing._gardenPlantFruit.address(), resolver())) break;
    ObjectInit* fruit =
        Spawning::Spawn(points[index].positionTransform->position(), _backing._gardenPlantFruit.address(), resolver());
    auto* snapper = fruit ? fruit->GetProperty<ICustomSnapper>() : nullptr;
    if (!snapper) continue;
    const auto pair = SnapTypes::TryInteractSnapTypes(_fruitHolder.GetSnapTypes(), snapper->GetSnapTypes());
    if (!pair) continue;
    HangFruit(*fruit, *snapper, *pair, index, false);
  }
  Transform& grows = *_backing._snapTransform;
  // Depth keeps its full scale: a plant of 1, 1, 1 starts at 0.2, 0.2, 1.
  grows.SetLocalScale({kSproutScale, kSproutScale, _initialScale.z});
  // An earlier growth would otherwise go on writing the same scale.
  _growth.Kill();
  _growth = TweenLocalScale(grows, _initialScale, _backing._duration)
                .SetEase(_backing._ease, _backing._overshootOrAmplitude, _backing._period)
                .SetLink(lifetime());
}

// Stopping the tween alone could leave the plant partway, so the full scale is set by hand. A
// plant that is not growing is left as it is.
void GardenPlantInit::FinishGrowing() {
  if (!_growth.isActive()) return;
  _growth.Kill();
  _backing._snapTransform->SetLocalScale(_initialScale);
}

// Expects an index within _spawnDatas: Spawn takes it from its loop and RestoreFruit checks it.
// The parent is set before the animation, which moves the fruit under its place. The index is
// appended to match the fruit's position in the core's list.
void GardenPlantInit::HangFruit(ObjectInit& fruit, ICustomSnapper& snapper, const ResolvedSnapTypePair& pair, int index,
                                bool isImmediately) {
  const GardenPlantSpawnData& point = _backing._spawnDatas[index];
  Transform& moved = snapper.GetSnappingTransform();
  moved.SetParent(point.positionTransform.get());
  const AnimationDispose stop =
      point.animation ? point.animation->Animate(moved, isImmediately, {0, 0, 0}) : AnimationDispose(NothingToStop);
  _backing._snapperHolderBase.SnapSomethingOnIt({{_fruitHolder, snapper, fruit, pair}, stop}, isImmediately);
  _snappedIndexes.push_back(index);
}

// Finds the fruit by identity and drops its index at the same position: with places 0, 2, 3,
// removing the second fruit leaves 0, 3. A snapper that is not found is logged and changes
// nothing.
void GardenPlantInit::UnSnapFruit(ICustomSnapper& fruit) {
  const SharedList<SnappedState> snapped = _backing._snapperHolderBase.currentlySnapped().value();
  const auto found =
      std::ranges::find_if(snapped, [&](const auto& entry) { return entry.holderData.snapper == &fruit; });
  if (found == snapped.end()) {
    return Log::Error("Could not find snapper " + fruit.GetSnappingTransform().entity().name());
  }
  // The mask is right before anyone hears of the change: the last fruit's leaving removes the plant.
  const auto k = std::distance(snapped.begin(), found);
  if (k < std::ssize(_snappedIndexes)) _snappedIndexes.erase(_snappedIndexes.begin() + k);
  _backing._snapperHolderBase.UnSnap_FromSnapperOnly(fruit);
}

SaveDataPtr GardenPlantInit::CreateSaveData() const {
  auto record = std::make_shared<GardenPlantSaveData>();
  record->baseSaveData = CreateBaseSaveData();
  record->holderData = _backing._snapperHolderBase.CreateSaveData();
  record->snappedIndexes = _snappedIndexes;
  return record;
}

// Clears the indexes, as each restored fruit appends its own again. With three ids but two
// indexes, the third fruit gets None and is left loose.
void GardenPlantInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  const auto& saved = record.As<GardenPlantSaveData>();
  saved.baseSaveData.ApplyPosition(*this);
  _snappedIndexes.clear();
  const std::vector<SavedId>& ids = saved.holderData.snapperSnappers;
  for (std::size_t k = 0; k < ids.size(); ++k) {
    RestoreFruit(ids[k], k < saved.snappedIndexes.size() ? Some(saved.snappedIndexes[k]) : None, context);
  }
}

// Each failure returns before HangFruit, so a fruit that cannot be restored enters neither list
// and the rest stay paired.
void GardenPlantInit::RestoreFruit(const SavedId& id, Option<int> index, const RestoreContext& context) {
  ObjectInit* fruit = id ? resolver().TryGetObjectById(*id) : nullptr;
  auto* snapper = fruit ? fruit->GetProperty<ICustomSnapper>() : nullptr;
  if (!snapper) return Log::Error(FormatText("Could not resolve snapper for {}.", id ? id->ToString() : "null"));
  const auto pair = SnapTypes::TryInteractSnapTypes(_fruitHolder.GetSnapTypes(), snapper->GetSnapTypes());
  if (!pair) {
    return Log::Error(
        FormatText("Could not resolve snapping types for {} and {}. This should not happen!", *id, GetObjectId()));
  }
  // A fruit whose place is not known stays where its own record puts it, and no longer counts as hanging.
  if (!index || *index < 0 || *index >= std::ssize(_backing._spawnDatas)) {
    return Log::Error(FormatText("Fruit {} of {} has no place on the plant; it is left loose", *id, GetObjectId()));
  }
  HangFruit(*fruit, *snapper, *pair, *index, true);
  // Comes after hanging, since a local position counts from the parent set there, and replaces
  // where the animation put the fruit.
  if (const Option<Vector3> local = context.GetSavedLocalPosition(*id)) {
    snapper->GetSnappingTransform().SetLocalPosition(*local);
  }
}

}  // namespace Vozira
