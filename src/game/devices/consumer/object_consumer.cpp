/*
 * Makes an object disappear into a mouth: Destroy marks the consumer busy and starts Swallow,
 * which shrinks the object, draws it to the destination, plays the actions and then clears the
 * mark. CanDestroy tells what may be taken. The optional parts, such as a draggable or a snapper,
 * belong to the ObjectConsumer and may each be absent, so construction, loading and saving test
 * for them one by one.
 */
#include "game/devices/consumer/object_consumer.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/game_time.h"
#include "engine/tweening/tween.h"
#include "game/interaction/sorting_helpers.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/particles_pool.h"
#include "game/objects/spawning.h"

namespace Vozira {
namespace {

constexpr float kVanishSeconds =
    0.25f;  ///< It shrinks to nothing in this time, and the consumer is busy at least as long.
// Just under kVanishSeconds, so that the object reaches the mouth 0.01 s before it has shrunk
// away.
constexpr float kWayToMouthSeconds = 0.24f;
constexpr float kCrumbSeconds = 1.0f;

}  // namespace

void ObjectConsumerSaveData::Serialize(RecordFields& fields) {
  PositionedSaveData::Serialize(fields);
  variants.Serialize(fields);
}

void ObjectConsumer::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_canBeDestroyed", _canBeDestroyed);
  fields.Add("_destination", _destination).Required();
  fields.Add("_extraOptions", _extraOptions);
  fields.Add("_maybeDraggable", _maybeDraggable);
  fields.Add("_maybeHandheld", _maybeHandheld);
  fields.Add("_maybeSnapper", _maybeSnapper);
  fields.Add("_maybeManyVariantsProperty", _maybeManyVariantsProperty);
  fields.Add("_maybeAnimatorEffects", _maybeAnimatorEffects);
  fields.Add("_maybeStateController", _maybeStateController);
  fields.Add("_typesFilter", _typesFilter);
  fields.Add("_canConsumeFood", _canConsumeFood);
  fields.Add("_shouldPlayParticlesAtFood", _shouldPlayParticlesAtFood);
  fields.Add("_activeActions", _activeActions);
  fields.Add("_openActions", _openActions);
  fields.Add("_closeActions", _closeActions);
}

std::unique_ptr<ObjectInit> ObjectConsumer::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<ObjectConsumerInit>(*this, args);
}

ObjectConsumerInit::ObjectConsumerInit(ObjectConsumer& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  for (const TriggeredActions* actions : {&backing._activeActions, &backing._openActions, &backing._closeActions}) {
    actions->Initialize(*this);
  }
  if (backing._maybeDraggable) backing._maybeDraggable->Initialize(*this);
  if (backing._maybeHandheld) backing._maybeHandheld->Initialize(*this);
  if (backing._maybeManyVariantsProperty) backing._maybeManyVariantsProperty->Initialize(*this);
  if (backing._maybeSnapper) backing._maybeSnapper->Initialize(*this);
  if (backing._maybeAnimatorEffects) backing._maybeAnimatorEffects->Initialize(*this);
  if (backing._maybeStateController) backing._maybeStateController->Initialize(*this);
}

void ObjectConsumerInit::OfferProperties(PropertyQuery& query) {
  if (_backing._maybeDraggable) query.Offer(*_backing._maybeDraggable);
  if (_backing._maybeHandheld) query.Offer(*_backing._maybeHandheld);
  if (_backing._maybeSnapper) query.Offer(*_backing._maybeSnapper);
  if (_backing._maybeManyVariantsProperty) query.Offer(*_backing._maybeManyVariantsProperty);
  ObjectInit::OfferProperties(query);
}

void ObjectConsumerInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  const auto& saved = record.As<ObjectConsumerSaveData>();
  // Without a draggable the saved place isn't applied, although CreateSaveData writes it in either
  // case.
  if (_backing._maybeDraggable) saved.baseSaveData.ApplyPosition(*this);
  if (_backing._maybeManyVariantsProperty) _backing._maybeManyVariantsProperty->SetStateFromSave(saved.variants);
}

void ObjectConsumerInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  std::vector<IProperty*> parts;
  if (Draggable* draggable = _backing._maybeDraggable.get()) {
    draggable->PostLoad(commonArgs);
    parts.push_back(draggable);
  }
  if (HandHeld* handHeld = _backing._maybeHandheld.get()) {
    handHeld->PostLoad(commonArgs);
    parts.push_back(handHeld);
  }
  if (Snapper* snapper = _backing._maybeSnapper.get()) {
    snapper->PostLoad(commonArgs);
    parts.push_back(snapper);
  }
  // Comes after the parts' own PostLoad, so that the controller receives parts that are already
  // loaded. The list holds plain pointers and leaves ownership with the backing.
  if (_backing._maybeStateController) _backing._maybeStateController->PostLoadInit(*this, parts);
  if (_backing._maybeAnimatorEffects) _backing._maybeAnimatorEffects->PostLoad(commonArgs);
  ObjectInit::PostLoad(commonArgs);
}

SaveDataPtr ObjectConsumerInit::CreateSaveData() const {
  auto record = std::make_shared<ObjectConsumerSaveData>();
  record->baseSaveData = CreateBaseSaveData();
  if (_backing._maybeManyVariantsProperty) {
    // The assignment copies the data out, so the record that it came from needn't outlive this
    // statement.
    record->variants =
        static_cast<const ManyVariantsProperty::SaveData&>(*_backing._maybeManyVariantsProperty->CreateSaveData());
  }
  return record;
}

bool ObjectConsumerInit::CanDestroy(const ObjectInit& object) const {
  // With the filter off or empty anything goes, and _canConsumeFood isn't asked. Otherwise one
  // match is enough: an apple whose snap types aren't listed still passes as food while
  // _canConsumeFood is true.
  if (!_backing._extraOptions || _backing._typesFilter.empty()) return true;
  if (const ICustomSnapper* snapper = object.GetProperty<ICustomSnapper>();
      snapper && SnapTypes::TryInteractSnapTypes(_backing._typesFilter, snapper->GetSnapTypes())) {
    return true;
  }
  return _backing._canConsumeFood && object.HasProperty<IFood>();
}

void ObjectConsumerInit::PlayOpenActions(bool forward) const {
  (forward ? _backing._openActions : _backing._closeActions).Start(commonArgs());
}

void ObjectConsumerInit::Destroy(ObjectInit& object) {
  // Set before the coroutine is spawned, so that isBusy() is true by the time this returns. It
  // isn't tested here: a caller has to ask isBusy() first, since of two overlapping swallows the
  // one that ends first would clear the mark for both.
  _isBusy = true;
  Spawn(lifetime(), Swallow(Handle<ObjectInit>(object)));
}

Task<> ObjectConsumerInit::Swallow(Handle<ObjectInit> object) {
  const float start = Time::time();
  Transform& mouth = *_backing._destination;
  // What is needed of the object is looked up before its destruction starts. The food's colour is
  // copied, so the IFood isn't used after that.
  const Handle<IDraggable> draggable(object->GetProperty<IDraggable>());
  const IFood* food = object->GetProperty<IFood>();
  const Option<Color> crumbs = food ? Some(food->GetColor()) : None;

  Spawning::Destroy(*object, {.duration = kVanishSeconds});
  if (draggable) {
    // At the mouth's depth at once, so that it sinks behind a rim in front of the mouth rather than over it.
    SortingHelpers::SetWorldZ(draggable->GetTransform(), mouth.position().z);
    // Not awaited: the way to the mouth, the shrinking and the actions below run side by side.
    TweenPosition(draggable->GetTransform(), mouth.position(), kWayToMouthSeconds);
  }
  if (crumbs && _backing._shouldPlayParticlesAtFood) {
    commonArgs().particlesPool.PlayParticleAtTransform(mouth, ParticleType::FoodParticles,
                                                       {.duration = kCrumbSeconds, .color = crumbs});
  }
  // Started without waiting for the end. Swallow doesn't play the close actions; that is left to
  // Close().
  _backing._openActions.Start(commonArgs(), {.isImmediate = true});
  co_await _backing._activeActions.InvokeAction(commonArgs());
  // Tops the wait up to kVanishSeconds: active actions of 0.1 s leave 0.15 s to wait, while
  // actions of 0.4 s leave none and keep the consumer busy for the full 0.4 s.
  const float elapsed = Time::time() - start;
  if (elapsed < kVanishSeconds) co_await Delay(kVanishSeconds - elapsed);
  _isBusy = false;
}

}  // namespace Vozira
