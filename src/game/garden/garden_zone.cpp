/*
 * Runs a plot as a chain of steps that tools, and at the end the plant itself, push forward. Tool
 * time gathers in the current step; once that is full, AdvanceToNextStep picks a way by the tool's
 * zone types and switches the animator over. A seed bag leaves only an address behind, from which
 * SpawnPlant makes the plant when the fully grown step is reached. From then on the plant's fruit
 * is watched, and losing the last piece moves the plot on. The constructor picks the first step, a
 * save may replace it, and PostLoad shows the result, so restoring has to come before PostLoad.
 */
#include "game/garden/garden_zone.h"

#include <algorithm>

#include "core/log.h"
#include "core/sequences.h"
#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/game_time.h"
#include "game/garden/garden_plant.h"
#include "game/garden/garden_seed_bag.h"
#include "game/interaction/carrying.h"
#include "game/interaction/drag/draggable.h"
#include "game/interaction/placement/simple_animations.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/spawning.h"
#include "game/world/floors.h"

namespace Vozira {
namespace {

/// Seconds in which a plant without fruit shrinks away.
constexpr float kBarePlantShrinkSeconds = 0.25f;

// False when either list is empty, so a way without zone types matches no tool.
bool SharesAny(const ZoneTypes& some, const ZoneTypes& others) {
  return std::ranges::any_of(some, [&](const auto& type) { return ContainsItem(others, type); });
}

}  // namespace

void GardeningStepData::Describe(Fields& fields) {
  fields.Add("_nextGardeningStep", nextGardeningStep).Required();
  fields.Add("_zoneTypes", zoneTypes);
}

void GardenZoneSaveData::Serialize(RecordFields& fields) {
  // The seed's address lies one level down, as "v" inside "plant"; the step's name lies beside it
  // as "stage".
  RecordFields plant = fields.Member("plant").AsObject();
  plant.Add("v", templateAddress);
  fields.Add("stage", currentStage);
  LocatedSaveData::Serialize(fields);
  holderData.Serialize(fields);
}

std::vector<ObjectId> GardenZoneSaveData::GetReferencedObjectIds() const {
  std::vector<ObjectId> ids = holderData.GetReferencedObjectIds();
  ids.push_back(location.GetObjectId());
  return ids;
}

void GardenZone::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_interactionZone", _interactionZone);
  fields.Add("_snapperHolderBase", _snapperHolderBase);
  fields.Add("_animator", _animator).Required();
  fields.Add("_snapParent", _snapParent).Required();
  fields.Add("_objectInFront", _objectInFront);
  fields.Add("_firstStep", _firstStep).Required();
  fields.Add("_plantZone", _plantZone).Required();
  fields.Add("_gardeningStepDataMap", _gardeningStepDataMap);
}

// Checks that the steps form a closed round. With A leading to B and B to A, starting at A, there
// is no error. A key C that no way leads to is reported, and so is a first step that nothing leads
// back to.
std::vector<CustomError> GardenZone::Validate() const {
  std::vector<Marker<GardeningStep>> potential;
  for (const auto& [step, transitions] : _gardeningStepDataMap.pairs()) {
    for (const GardeningStepData& transition : transitions) {
      if (!ContainsItem(potential, transition.nextGardeningStep)) {
        potential.push_back(transition.nextGardeningStep);
      }
    }
  }
  std::vector<CustomError> errors;
  // Step objects are made for the keys of the map only, so a way to a step that is no key would
  // leave GetNextStep with nothing to return but the current step.
  for (const auto& step : potential) {
    if (!_gardeningStepDataMap.contains(step))
      errors.push_back({FormatText("Gardening step {} is unreachable!", step)});
  }
  for (const auto& [step, transitions] : _gardeningStepDataMap.pairs()) {
    if (!ContainsItem(potential, step)) errors.push_back({FormatText("Gardening step {} is unused!", step)});
  }
  if (!_gardeningStepDataMap.contains(_firstStep)) {
    errors.push_back({FormatText("The first gardening step {} is no key of the map", _firstStep)});
  }
  return errors;
}

std::unique_ptr<ObjectInit> GardenZone::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<GardenZoneInit>(*this, args);
}

GardenZoneInit::GardenZoneInit(GardenZone& backing, const ObjectInitArgs& args) : ObjectInit(args), _backing(backing) {
  // Toggle sets a step's bool only when the plot is loaded or changes step. A bool lost while the
  // plot is inactive would not be set again until then.
  _backing._animator->SetKeepsStateWhileInactive(true);
  for (const auto& [step, transitions] : _backing._gardeningStepDataMap.pairs()) {
    _gardeningStepInitMap.push_back(std::make_unique<GardeningStepInit>(step, *this));
  }
  GardeningStepInit* first = FindStep(_backing._firstStep);
  // _currentStep has no default and is used elsewhere without a null check, so the constructor
  // either sets it or throws.
  if (!first) throw ContentError(FormatText("{}: the first gardening step is no key of the map", name()));
  SetCurrentStep(*first);
  _backing._interactionZone.Initialize(*this);
  _backing._snapperHolderBase.Init(*this);
}

void GardenZoneInit::OfferProperties(PropertyQuery& query) {
  ObjectInit::OfferProperties(query);
  query.Offer(_backing._interactionZone);
}

GardeningStepInit* GardenZoneInit::FindStep(const Marker<GardeningStep>& step) const {
  for (const auto& init : _gardeningStepInitMap) {
    if (init->marker() == step) return init.get();
  }
  return nullptr;
}

// A result that is not null has at least one way in it; GetNextStep relies on this when it takes
// the front one.
const std::vector<GardeningStepData>* GardenZoneInit::TransitionsOf(GardeningStepInit& step) {
  const std::vector<GardeningStepData>* transitions = _backing._gardeningStepDataMap.dictionary().Find(step.marker());
  if (!transitions || !transitions->empty()) return transitions;
  // A step that the designer gave an empty list ends the cycle, as one without a list does.
  if (!ContainsItem(_reportedEndSteps, &step)) {
    _reportedEndSteps.push_back(&step);
    Log::Error(
        FormatText("Gardening step {} of {} has no next step; it is kept as an end step", step.marker(), name()));
  }
  return nullptr;
}

// Changes the state only; showing the step is left to Toggle. The accepted types are gathered from
// all ways, duplicates included: ways taking {a} and {a, b} give a, a, b.
void GardenZoneInit::SetCurrentStep(GardeningStepInit& step) {
  _currentStep = &step;
  _acceptedTypes.clear();
  if (const auto* transitions = _backing._gardeningStepDataMap.dictionary().Find(step.marker())) {
    for (const GardeningStepData& transition : *transitions) {
      _acceptedTypes.insert(_acceptedTypes.end(), transition.zoneTypes.begin(), transition.zoneTypes.end());
    }
  }
}

void GardenZoneInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  const auto& saved = record.As<GardenZoneSaveData>();
  const auto named = std::ranges::find_if(
      _gardeningStepInitMap, [&](const auto& step) { return step->marker().name() == saved.currentStage; });
  // Steps are saved by name. If no step has the saved name, the plot stays at the first step,
  // which the constructor has set.
  if (named != _gardeningStepInitMap.end()) SetCurrentStep(**named);
  _plantAddress = None;
  if (saved.templateAddress) _plantAddress = TemplateAddress{*saved.templateAddress};
  SnapperHolderBase::SetStateFromSave(*this, saved.holderData, context);
}

void GardenZoneInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  // The steps need the common arguments before the Toggle below, as without them it would set the
  // animator but skip the start actions.
  for (const auto& step : _gardeningStepInitMap) step->PostLoad(commonArgs);
  _backing._snapperHolderBase.PostLoad(*_backing._snapParent);
  _currentStep->Toggle(*_backing._animator, true, true);
  tracker().Track(_plantTracker);
  currentlySnapped().Subscribe(tracker(), [this](const SharedList<SnappedState>& snapped) { WatchPlant(snapped); });
  // The storey switches off as the view leaves it, with all that the new plant could hide there.
  IFloorManager& floors = commonArgs.floorManager;
  floors.onStoreyGoingOff().Subscribe(tracker(), [this, &floors](int storey) {
    if (floors.GetFloorByPosition(position().y) == storey) LookAtNewPlant();
  });
  _isPostLoaded = true;
  ObjectInit::PostLoad(commonArgs);
}

void GardenZoneInit::WatchPlant(const SharedList<SnappedState>& snapped) {
  // Ends the watch on the former plant's fruit before another begins, so that only the plant
  // standing now can move the plot on.
  _plantTracker.Dispose();
  if (snapped.empty()) return;
  const Handle<ObjectInit> plant = snapped.items().front().holderData.snapperObject;
  auto* fruitHolder = plant ? plant->GetProperty<ICustomSnapperHolder>() : nullptr;
  if (!fruitHolder) return;
  fruitHolder->currentlySnapped().Subscribe(
      _plantTracker, [this, plant](const SharedList<SnappedState>& fruit) { RemovePlantWhenBare(plant, fruit); });
}

// The handle is taken by value because unsnapping can lead back to WatchPlant, which disposes of
// the subscription whose lambda holds the captured one.
void GardenZoneInit::RemovePlantWhenBare(Handle<ObjectInit> plant, const SharedList<SnappedState>& fruit) {
  if (!fruit.empty() || !plant) return;
  // Unsnapped before it shrinks: tools do nothing while something is snapped to the plot, and the
  // plant takes another quarter of a second to vanish.
  if (auto* snapper = plant->GetProperty<ICustomSnapper>()) snapper->TryUnsnap(true);
  Spawning::Destroy(*plant, {.duration = kBarePlantShrinkSeconds});
  AdvanceToNextStep(None);
}

// Progress within the step is not recorded, so a half finished step starts from nothing after
// loading.
SaveDataPtr GardenZoneInit::CreateSaveData() const {
  auto record = std::make_shared<GardenZoneSaveData>();
  record->location = objectLocation();
  record->currentStage = std::string(_currentStep->marker().name());
  if (_plantAddress) record->templateAddress = _plantAddress->v;
  record->holderData = _backing._snapperHolderBase.CreateSaveData();
  return record;
}

bool GardenZoneInit::CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const {
  return _backing._interactionZone.CanInteractWithZone(forwarder, isMainForwarder);
}

void GardenZoneInit::OnEnterInteractionZone(ObjectInit& object) {
  _backing._interactionZone.OnEnterInteractionZone(object);
}

void GardenZoneInit::OnLeaveInteractionZone(ObjectInit& object) {
  _backing._interactionZone.OnLeaveInteractionZone(object);
  // Asked after the zone has dealt with the leaving object. While another tool remains in the
  // plot, the progress is kept.
  if (_backing._interactionZone.activeDraggables().value().empty()) _currentStep->ResetStageProgress();
}

void GardenZoneInit::OnStayInteractionZone(ObjectInit& tool) {
  // A standing plant has to lose its fruit first.
  if (!currentlySnapped().value().empty()) return;
  const auto* entering = tool.GetProperty<IZoneEntering>();
  if (!entering) return;
  const ZoneTypes types = entering->GetZoneTypes();
  if (!_currentStep->TryAdvanceProgress(Time::deltaTime())) return;
  // From here on _currentStep is the next step, so the fully grown check below is about the step
  // just entered, not the one the tool has finished.
  AdvanceToNextStep(types);

  auto* bag = tool.GetProperty<IGardenSeedBag>();
  if (bag && ContainsItem(types, _backing._plantZone)) {
    if (const auto seed = bag->TakeSingleSeedFromBag()) {
      _plantAddress = seed->address();
    } else {
      Log::Error(FormatText("Could not take seed from {}", tool));
    }
  } else if (_currentStep->step().animatorParameter() == GardeningStep::AnimatorParameter::FullyGrown) {
    SpawnPlant();
    // One seed gives one plant; the next round needs a new seed.
    _plantAddress = None;
  }
}

// None stands for a move without a tool. The step's own accepted types are then used, which
// selects the first way that has any zone types.
void GardenZoneInit::AdvanceToNextStep(const Option<ZoneTypes>& toolTypes) {
  const std::vector<GardeningStepData>* transitions = TransitionsOf(*_currentStep);
  if (!transitions) return;
  // Off comes before on, since both steps may use the same animator bool, or be the same step when
  // the next one was not found. The other order would leave that bool false.
  _currentStep->Toggle(*_backing._animator, false, false);
  // The types may refer to _acceptedTypes itself, which SetCurrentStep clears, so the choice has
  // to be finished first.
  GardeningStepInit& next = GetNextStep(*transitions, toolTypes ? *toolTypes : GetTypes());
  SetCurrentStep(next);
  next.Toggle(*_backing._animator, true, false);
}

// The designer's order decides between several matches. With ways taking {a} and {b, c}, a tool of
// type c takes the second; a tool of type d matches neither and takes the first.
GardeningStepInit& GardenZoneInit::GetNextStep(const std::vector<GardeningStepData>& transitions,
                                               const ZoneTypes& types) {
  const auto taken =
      std::ranges::find_if(transitions, [&](const auto& way) { return SharesAny(way.zoneTypes, types); });
  const GardeningStepData& way = taken != transitions.end() ? *taken : transitions.front();
  if (GardeningStepInit* next = FindStep(way.nextGardeningStep)) return *next;
  Log::Error(FormatText("Could not find gardening step {}", way.nextGardeningStep));
  return *_currentStep;
}

// A garden plant is snapped to the plot and stays until it is bare. Another draggable object is
// only let fall, so there is no fruit to wait for and the plot moves on at once.
void GardenZoneInit::SpawnPlant() {
  const Vector3 at = _backing._snapParent->position();
  ObjectInit* object = _plantAddress ? Spawning::Spawn(at, *_plantAddress, resolver()) : nullptr;
  if (!object) return Log::Error(FormatText("Failed to spawn plant at ({}, {}, {})", at.x, at.y, at.z));
  if (auto* plant = dynamic_cast<GardenPlantInit*>(object)) {
    const auto pair = SnapTypes::TryInteractSnapTypes(GetSnapTypes(), plant->GetSnapTypes());
    if (!pair) return;
    plant->Spawn();
    // The plot answers Disabled to CanSnapSomethingOnIt, so its own plant bypasses that question
    // with a ready Ok.
    SnapSomethingOnIt({*this, *plant, *plant, *pair}, true, *AsCanSnap(CanSnapSomethingOnItResult::Ok));
    _newPlant = Handle<ObjectInit>(*plant);
    Spawn(lifetime(), LookOnceGrown(this, plant->growSeconds()));
  } else if (object->HasProperty<IDraggable>()) {
    Carrying::LetFall(*object, false);
    AdvanceToNextStep(None);
  }
}

Task<> GardenZoneInit::LookOnceGrown(Handle<GardenZoneInit> bed, float seconds) {
  co_await Delay(seconds);
  co_await WaitForNextFrame();
  // The plot may be gone after the wait, hence the handle.
  if (bed) bed->LookAtNewPlant();
}

void GardenZoneInit::LookAtNewPlant() {
  // The growth timer, a save and the storey going off can all call this. Emptying the handle first
  // lets only the earliest call do the work.
  const Handle<ObjectInit> plant = std::exchange(_newPlant, {});
  // A plant that this plot no longer carries is left alone.
  if (!plant || Carrying::CarrierOf(*plant) != this) return;
  if (auto* grown = dynamic_cast<GardenPlantInit*>(plant.get())) grown->FinishGrowing();
  std::vector<ObjectInit*> fruit = plant->GetThisAndAllSnappedObjects();
  // The plant is passed on separately, so it must not be in the list of its own fruit.
  std::erase(fruit, plant.get());
  SnapperHolder::KeepInSightRound(*plant, nullptr, nullptr, fruit);
}

void GardenZoneInit::SnapSomethingOnIt(const HolderData& holderData, bool, CanSnap) {
  // The plant is never seen or heard to arrive: it grows in where it stands.
  _backing._snapperHolderBase.SnapSomethingOnIt({holderData, NothingToStop}, true);
  holderData.snapper->GetSnappingTransform().SetParent(_backing._snapParent.get());
  // The common arguments are used only after PostLoad has set the flag; a snap before that asks
  // for no sorting.
  if (_isPostLoaded) commonArgs().sortingEventHandler.onSort.Push();
}

void GardenZoneInit::Sort(bool isInitial) {
  SortingHelpers::SortObjects(GetMembers(), _backing._snapParent->position().z, SortingType::YPosition, objectInFront(),
                              isInitial);
}

float GardenZoneInit::Depth(int recursionDepth) const {
  return _backing._snapperHolderBase.Depth(*_backing._snapParent, objectInFront(), recursionDepth);
}

}  // namespace Vozira
