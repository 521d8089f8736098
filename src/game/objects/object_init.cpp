/*
 * Holds what interactive objects share while the game runs: identity, contacts, blockers, property
 * look-up, draw position and ties to a carrier. Construction gathers the trigger forwarders and
 * notes the parent; post-load then starts those forwarders and takes the first sorting position.
 * Questions about what an object can do go through Find, which keeps the answers of objects whose
 * properties are fixed. For a save, position and turn are written in the space in which a load
 * reads them, which depends on whether something carries the object.
 */
#include "game/objects/object_init.h"

#include <cmath>
#include <functional>

#include "core/log.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_group.h"
#include "game/objects/temporary_parent.h"

namespace Vozira {
namespace {

constexpr std::size_t kMaxStackHeight = 100;

// Goes depth first, an entity's own forwarder before those of its children. A child with a holder
// is an object of its own, so its whole branch is left out.
void CollectForwarders(const Entity& entity, std::vector<Handle<TriggerForwarder>>& forwarders) {
  if (auto* forwarder = entity.GetComponent<TriggerForwarder>()) forwarders.emplace_back(forwarder);
  for (const Entity* child : entity.children()) {
    if (!child->GetComponent<InteractableObjectHolder>()) CollectForwarders(*child, forwarders);
  }
}

/// "cup" for "things/cup.json".
std::string FileStem(std::string_view address) {
  // Without a slash rfind gives npos, which wraps to 0 when one is added, so the whole address
  // counts as the file.
  const std::string_view file = address.substr(address.rfind('/') + 1);
  return std::string(file.substr(0, file.rfind('.')));
}

/// The one snapper that the object's holder carries; null when there are more, or none.
ObjectInit* OnlySnapperOn(const ObjectInit& object) {
  const auto* holder = object.GetProperty<ICustomSnapperHolder>();
  if (!holder) return nullptr;
  const SharedList<SnappedState> snapped = holder->currentlySnapped().value();
  ObjectInit* only = snapped.size() == 1 ? snapped[0].holderData.snapperObject.get() : nullptr;
  return only && only->HasProperty<ICustomSnapper>() ? only : nullptr;
}

}  // namespace

// The arguments are stored first because the id hashed for the tie-break is read from them. The
// parent is noted now, since a carrier may take the object later and SavedPosition still needs the
// first one.
ObjectInit::ObjectInit(const ObjectInitArgs& args, bool setupSimpleTriggers)
    : _args(args),
      _entity(args.holder.entity()),
      _specialLocationRx(args.maybeSpecialLocation),
      _sortingTieBreak(std::hash<std::string_view>()(GetObjectId().text())),
      _loadParent(_entity.transform().parent()) {
  CollectForwarders(_entity, _triggerForwarders);
  for (TriggerForwarder* forwarder : GetTriggerForwarders()) {
    forwarder->Init(*this);
    if (setupSimpleTriggers) ReportContactsOf(*forwarder);
  }
}

ObjectInit::~ObjectInit() = default;

// Between two objects that are no characters, with serials 5 and 9, the one with 9 sees a smaller
// serial and reports, while the one with 5 stays silent, so the contact is reported once. Two
// forwarders of one object have equal serials, and their contact is dropped.
void ObjectInit::ReportContactsOf(TriggerForwarder& forwarder) {
  const auto report = [own = TriggerObject{this, forwarder}](const TriggerForwarder::EventData& contact) {
    // Both sides hear of a contact. The younger object reports it, unless the other is a doll, who always does.
    const ObjectInit& other = *contact.other.init;
    if (other.serial() >= own.init->serial() || other.HasProperty<ICharacter>()) return;
    own.init->initParameters().triggerConsumer.TriggerEvent({own, contact.other}, contact.triggerEnter);
  };
  tracker().Track(forwarder.onTrigger().Subscribe(report));
}

bool ObjectInit::isActiveAndEnabled() const { return holder().isActiveAndEnabled(); }

InteractableObjectBase& ObjectInit::backing() const { return holder().interactableObject(); }

std::string ObjectInit::GetObjectName() const {
  if (!_objectName) {
    const SpawnableLocation* spawned = objectLocation().AsSpawnable();
    _objectName = spawned ? FileStem(spawned->templateAddress.v) : name();
  }
  return *_objectName;
}

void ObjectInit::LogMissingProperty(const std::type_info& type) {
  Log::Error(FormatText("Could not find property of type {}.", ShortTypeName(type)));
}

void ObjectInit::SetStateFromSave(const ISaveData&, const RestoreContext&) { throw WrongRecordError(); }

void ObjectInit::PostLoad(const PostLoadInitCommonArgs&) {
  for (TriggerForwarder* forwarder : GetTriggerForwarders()) forwarder->PostLoad();
  // Not recursive, since what it carries is post-loaded by the registry too and sets its own
  // position then.
  SetSortingPositionWhereItStands(false);
}

IUpdatable* ObjectInit::GetUpdatable() { return dynamic_cast<IUpdatable*>(this); }

IFixedUpdatable* ObjectInit::GetFixedUpdatable() { return dynamic_cast<IFixedUpdatable*>(this); }

SaveDataPtr ObjectInit::CreateSaveData() const {
  auto record = std::make_shared<EmptySceneObjectSaveData>();
  record->location = objectLocation();
  return record;
}

bool ObjectInit::IsLoadedUnderItsBuildParent() const {
  return !transform().parent() || TemporaryParent::IsAbove(transform());
}

Vector3 ObjectInit::SavedPosition() const {
  // Nothing carries it, so a load puts it back under what it was built under, and reads the position there.
  if (IsLoadedUnderItsBuildParent()) return _loadParent ? _loadParent->InverseTransformPoint(position()) : position();
  // Carried, it is saved relative to its parent, so it keeps its place on the carrier wherever
  // that stands.
  return localPosition();
}

Option<float> ObjectInit::SavedTurn() const {
  // Below this, in degrees either way, it stands as upright as a sum of turns leaves it.
  constexpr float kUpright = 0.01f;
  constexpr float kFullTurn = 360;
  // fmod keeps the sign, so -30 becomes 330 by adding a full turn, and the outer fmod brings an
  // exact 360 back to 0. Angles already in range pass without rounding.
  const auto degrees = [](float turn) {
    return turn >= 0 && turn < kFullTurn ? turn : std::fmod(std::fmod(turn, kFullTurn) + kFullTurn, kFullTurn);
  };
  // Without a turn in its record, a load leaves it as it was built: under what it was built under when loose, and as
  // it stands in the world when a carrier takes it back, since the carrier takes it as it stands.
  const bool isLoose = IsLoadedUnderItsBuildParent();
  const float built =
      degrees(isLoose && _loadParent ? transform().angle() - _loadParent->angle() : transform().angle());
  if (std::min(built, kFullTurn - built) < kUpright) return None;
  // The upright test uses the world angle of a carried object, but the record takes the angle
  // within its parent: 90 degrees on a parent turned by 30 saves 60.
  return isLoose ? built : degrees(transform().localAngle());
}

BaseSaveData ObjectInit::CreateBaseSaveData() const {
  const Option<ItemPositionRuntime> place = _specialLocationRx.value();
  if (!place) {
    return {objectLocation(), SavedPosition(), SavedTurn(), commonArgs().sortingEventHandler.WaitsToFall(*this)};
  }
  using Saved = ItemPositionSaveData;
  // In a special place no separate turn or wait for a fall is passed on. A tab location is saved
  // as it is, while the nested and chamber forms take their position from the transform now.
  return {objectLocation(), Match(
                                *place, [](const LocationInTab& location) -> Saved { return location; },
                                [&](NestedItemPositionStub) -> Saved { return NestedItemPosition{localPosition()}; },
                                [&](const StaticObjectId& chamber) -> Saved {
                                  return GravityChamberSavePosition{localPosition(), transform().localAngle(), chamber};
                                })};
}

// The ids form a set, so blocking twice under one id is undone by a single EnableInteractions, and
// owners sharing an id would lift each other's block.
void ObjectInit::DisableInteractions(std::string_view blockerId) { _blockers.emplace(blockerId); }

void ObjectInit::EnableInteractions(std::string_view blockerId) {
  if (const auto blocker = _blockers.find(blockerId); blocker != _blockers.end()) _blockers.erase(blocker);
}

bool ObjectInit::shouldBlockInteractions() const {
  return !_blockers.empty() || (!initParameters().isLoadingSave && _specialLocationRx.value().isSome());
}

bool ObjectInit::shouldBlockInteractionsBesides(std::string_view blockerId) const {
  // With a and b blocking, asking besides a compares 2 with 1 and gives true. With a alone it is 1
  // against 1, so false.
  const bool blockedByOthers = _blockers.size() > (AreInteractionsBlockedBy(blockerId) ? 1U : 0U);
  return blockedByOthers || (!initParameters().isLoadingSave && _specialLocationRx.value().isSome());
}

bool ObjectInit::isInGravityChamber() const {
  return _specialLocationRx.value().FlatMap(&ItemPositionRuntime::AsGravityChamberId).isSome();
}

bool ObjectInit::doNotSort() const { return holder().doNotSort(); }

bool ObjectInit::liesFlat() const { return holder().liesFlat(); }

void ObjectInit::SetSortingPosition(Vector2 newPosition, bool recursively) {
  IObjectGroup* group = recursively ? GetObjectGroup() : nullptr;
  // The shift is passed on before the new position is stored. Moving from (2, 3) to (5, 3) shifts
  // the load by (3, 0); after the store the difference would be zero.
  if (group) group->UpdateSortingPosition(newPosition - _sortingPosition);
  _sortingPosition = newPosition;
}

void ObjectInit::SetSortingPositionWhereItStands(bool recursively) {
  SetSortingPosition(Vector2(position()) + sortingData().bottomOffset, recursively);
}

float ObjectInit::Depth(int) const { return sortingData().size.z; }

IObjectGroup* ObjectInit::GetObjectGroup() const {
  if (_foundGroup) return *_foundGroup;
  IObjectGroup* group = GetProperty<IObjectGroup>();
  if (OffersFixedProperties()) _foundGroup = group;
  return group;
}

// With fixed properties a null answer is kept like any other, so a failed search is not repeated.
// Answers are filed by the query's type, because GetProperty casts the raw pointer straight back
// to that type. While the base constructor runs, OffersFixedProperties is the base's and answers
// false, so nothing is kept from a half-built object.
void* ObjectInit::Find(PropertyQuery& query) const {
  const bool keeps = OffersFixedProperties();
  if (keeps) {
    for (const auto& [key, found] : _foundProperties) {
      if (key == &query.key()) return found;
    }
  }
  GetInit().OfferProperties(query);
  if (keeps) _foundProperties.emplace_back(&query.key(), query.found());
  return query.found();
}

ISurface* ObjectInit::overrideSurfaceToSnapTo() const { return holder().overrideSurfaceToSnapTo(); }

ISurface* ObjectInit::IsSnappedToSurface() const { return _surfaceSnapData.value().get(); }

void ObjectInit::SnapToSurface_FromSurfaceOnly(ISurface& surface) { _surfaceSnapData.Set(surface); }

void ObjectInit::TrySurfaceUnsnap() {
  if (ISurface* surface = IsSnappedToSurface()) surface->UnSnapSomethingFromIt_FromInteractableObjectOnly(*this);
  _surfaceSnapData.Set(nullptr);
}

void ObjectInit::LeaveCarrier(bool isImmediately) {
  if (auto* snapper = GetProperty<ICustomSnapper>()) snapper->TryUnsnap(isImmediately);
  if (auto* handHeld = GetProperty<IHandHeld>()) handHeld->TryUnsnap();
  TrySurfaceUnsnap();
}

void ObjectInit::AssignToObjectGroup_FromObjectGroupOnly(ObjectGroup& objectGroup) { _objectGroup = objectGroup; }

void ObjectInit::RunActionOnThisAndAllSnappedObjectsRecursive(const ObjectVisitor& actionOnVisit) {
  if (actionOnVisit(*this) == VisitResult::Break) return;
  if (const IObjectGroup* group = GetObjectGroup()) group->RunActionOnSnappedObjectsRecursive(actionOnVisit);
}

std::vector<ObjectInit*> ObjectInit::GetThisAndAllSnappedObjects() {
  const IObjectGroup* group = GetObjectGroup();
  std::vector<ObjectInit*> objects = group ? group->GetAllSnappedObjects() : std::vector<ObjectInit*>();
  objects.insert(objects.begin(), this);
  return objects;
}

// A plate holding one cup that holds one spoon gives cup, spoon, without the plate itself. A plate
// holding two cups gives an empty list. The height limit ends the walk even if objects are snapped
// in a ring.
std::vector<ObjectInit*> ObjectInit::GetASingleStackOfSnapperHolderStackedObjects() const {
  std::vector<ObjectInit*> stack;
  for (ObjectInit* next = OnlySnapperOn(*this); next; next = OnlySnapperOn(*next)) {
    stack.push_back(next);
    if (stack.size() == kMaxStackHeight) {
      Log::Error("Max iterations reached while trying to get a single stack of snapper holder stacked objects.");
      break;
    }
  }
  return stack;
}

std::vector<TriggerForwarder*> ObjectInit::GetTriggerForwarders() const { return Living(_triggerForwarders); }

}  // namespace Vozira
