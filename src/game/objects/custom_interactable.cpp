/*
 * Runs a composable object by handing construction, restoring, post load, updates, saving and
 * queries on to the properties in its description. The description owns the properties and the
 * running object reaches them by reference through `_backing`, so the description must outlive it.
 * Work follows the order of the property list, except restoring, which follows the order of the
 * saved records. The constructor fills the two update lists, and the update calls read nothing
 * else.
 */
#include "game/objects/custom_interactable.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "game/objects/capabilities/clickable.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/object_group.h"

namespace Vozira {

void CustomInteractableSaveData::Serialize(RecordFields& fields) {
  PositionedSaveData::Serialize(fields);
  // The key is part of the save format: under another name, records already written would no
  // longer match.
  fields.Add("prs", propertyStates);
}

// Gathers the ids that the property records name, in record order, then that of the object's own
// location. Nothing removes duplicates, so an id named by two properties appears twice.
std::vector<ObjectId> CustomInteractableSaveData::GetReferencedObjectIds() const {
  std::vector<ObjectId> ids;
  for (const auto& state : propertyStates) std::ranges::move(state->GetReferencedObjectIds(), std::back_inserter(ids));
  ids.push_back(GetLocation().GetObjectId());
  return ids;
}

std::string CustomInteractableSaveData::ToString() const {
  return FormatText("[baseSaveData={}, propertyStates=[{}]]", baseSaveData, JoinText(propertyStates));
}

std::string CustomInteractableSaveData::DescribeMismatch(const ObjectInit& object) const {
  // `typeid` on a reference to a polymorphic object gives its runtime class, so the message names
  // the kind actually met and not ObjectInit.
  return FormatText("Error setting up save from {}. Init is not of Init type, but: {}", *this,
                    ShortTypeName(typeid(object)));
}

void CustomInteractable::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  // Refusing null entries here is what lets the loops over the properties dereference each one
  // without a check.
  fields.Add("_properties", _properties)
      .Must([](const Properties& all) { return std::count(all.begin(), all.end(), nullptr) == 0; }, "hold no null");
  fields.Add("_canBeDestroyed", _canBeDestroyed);
}

std::unique_ptr<ObjectInit> CustomInteractable::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<CustomInteractableInit>(*this, args);
}

void CustomInteractable::OfferProperties(PropertyQuery& query) const {
  for (const auto& property : _properties) query.Offer(*property);
}

CustomInteractableInit::CustomInteractableInit(CustomInteractable& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  // All properties can already be found through the description while this loop runs, but those
  // further down the list have not been initialized yet.
  for (const auto& property : properties()) {
    property->Initialize(*this);
    // The casts are done once here, so that an update only walks a list. A property of both kinds
    // lands in both lists. The raw pointers stay valid only while the description keeps its
    // properties.
    if (auto* updatable = dynamic_cast<IUpdatable*>(property.get())) _updatableProperties.push_back(updatable);
    if (auto* fixed = dynamic_cast<IFixedUpdatable*>(property.get())) _fixedUpdatableProperties.push_back(fixed);
  }
}

void CustomInteractableInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  const auto& saveData = record.As<CustomInteractableSaveData>();
  // What a child cannot move stays where this release's scene has it, but only the save knows where a spawned one was.
  if (HasProperty<IDraggable>() || objectLocation().AsSpawnable()) saveData.baseSaveData.ApplyPosition(*this);

  for (const PropertySaveDataPtr& state : saveData.propertyStates) {
    // The try stands inside the loop, so one bad record costs only its own state: if the second of
    // three throws, the first and third are still applied.
    try {
      Deref(state).ApplyTo(*this, context);
    } catch (const std::exception& failure) {
      Log::Error(FormatText("Exception at `{}`", entity().path()));
      Log::Exception(failure);
    }
  }
}

void CustomInteractableInit::LogRecordWithoutProperty(const std::type_info& type) const {
  std::vector<std::string> available;
  for (const auto& property : properties()) {
    // Going through a reference makes `typeid` report the property's own class. Asked about the
    // smart pointer, it would name the pointer type.
    const ISerializedInteractable& each = *property;
    available.push_back(ShortTypeName(typeid(each)));
  }
  Log::Error(
      FormatText("SaveFile corruption: Could not find property of type {}. You probably removed it from template but "
                 "did not update save file. \nAvailable properties: {}",
                 QualifiedTypeName(type), JoinText(available)));
}

// Stops at the first property that throws, unlike restoring: the path is logged, the exception
// goes on to the caller, and neither the later properties nor the base step run.
void CustomInteractableInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  try {
    for (const auto& property : properties()) property->PostLoad(commonArgs);
  } catch (const std::exception& failure) {
    Log::Error(FormatText("Exception in post load for {}! See next exception.", entity().path()));
    Log::Exception(failure);
    throw;
  }
  ObjectInit::PostLoad(commonArgs);
}

// The list changes only in the constructor, so the answer stays the same for the object's whole
// life.
IUpdatable* CustomInteractableInit::GetUpdatable() { return _updatableProperties.empty() ? nullptr : this; }

IFixedUpdatable* CustomInteractableInit::GetFixedUpdatable() {
  return _fixedUpdatableProperties.empty() ? nullptr : this;
}

void CustomInteractableInit::Update() {
  for (IUpdatable* property : _updatableProperties) property->Update();
}

void CustomInteractableInit::FixedUpdate() {
  for (IFixedUpdatable* property : _fixedUpdatableProperties) property->FixedUpdate();
}

SaveDataPtr CustomInteractableInit::CreateSaveData() const {
  auto record = std::make_shared<CustomInteractableSaveData>();
  record->baseSaveData = CreateBaseSaveData();
  // A record's index carries no meaning on restore, where each record is given the whole object to
  // apply itself to.
  for (const auto& property : properties()) record->propertyStates.push_back(property->CreateSaveData());
  return record;
}

float CustomInteractableInit::Depth(int recursionDepth) const {
  const IObjectGroup* group = GetObjectGroup();
  // A group's depth replaces the object's own. The added 1 counts the hop into the group, so a
  // call with 0 asks it with 1, and ObjectGroup::Depth can stop at its limit.
  return group ? group->Depth(recursionDepth + 1) : ObjectInit::Depth(recursionDepth);
}

Option<std::vector<ClickableData>> CustomInteractableInit::GetActiveClickableParts() {
  std::vector<ClickableData> parts;
  for (const auto& property : properties()) {
    if (auto* owner = dynamic_cast<IClickablePartSerializedInteractable*>(property.get())) {
      std::ranges::move(owner->GetActiveClickableParts(), std::back_inserter(parts));
    }
  }
  // With no clickable property this is an empty list inside a filled Option, not an empty Option.
  return parts;
}

std::string CustomInteractableInit::ToString() const { return "CustomInteractable(" + _backing.debugName + ")"; }

}  // namespace Vozira
