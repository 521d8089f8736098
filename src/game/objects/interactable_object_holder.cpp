/*
 * Loads a holder's description, announces the holder when it starts, and builds the running object
 * on request. Describe works out where the object comes from, which GetSource later reports as a
 * scene id or a template address. BuildObject needs the description in place, and the animation
 * sounds need the built object.
 */
#include "game/objects/interactable_object_holder.h"

#include "core/app_local.h"
#include "core/lists.h"
#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "game/interaction/animation_event_forwarder.h"
#include "game/objects/forwarders.h"
#include "game/objects/object_init.h"
#include "game/world/culling.h"
#include "game/world/lazy_sound.h"

namespace Vozira {
namespace {

/// The app's stream of holders that have started.
struct Announcements {
  Subject2<Handle<InteractableObjectHolder>> started;
};

// Gives an empty text without a root or a template path, and adds the ending only where it is
// missing: both "props/cup" and "props/cup.json" give "props/cup.json".
std::string AddressOfTemplate(const Entity* root) {
  const std::string path(root ? TemplatePathOf(*root) : "");
  return path.empty() || path.ends_with(".json") ? path : path + ".json";
}

}  // namespace

IRxObservable2<Handle<InteractableObjectHolder>> InteractableObjectHolder::onObjectSpawned() {
  return AppLocal<Announcements>().started;
}

InteractableObjectHolder::InteractableObjectHolder() { AddMark(kMark); }
// Defined here because the header only forward-declares ObjectInit, and freeing the owned one
// needs the complete type.
InteractableObjectHolder::~InteractableObjectHolder() = default;

void InteractableObjectHolder::Describe(Fields& fields) {
  if (fields.isLoading()) {
    // These two are defaults worked out from the entity and the given fields. They must precede
    // the Adds below, which let content override them.
    _resourceAddress = AddressOfTemplate(fields.entity());
    _isSceneObject = fields.IsGiven("_sceneObjectId");
  }
  // The content check loads twice. An action that asks about its own object must find the whole one of the first pass.
  std::unique_ptr<InteractableObjectBase> loaded;
  fields.Add("_interactableObject", fields.isLoading() ? loaded : _interactableObject).Required();
  // The former description is replaced only once a new one has been read, and stays if none was.
  if (loaded) _interactableObject = std::move(loaded);
  fields.Add("_resourceAddress", _resourceAddress);
  fields.Add("_sceneObjectId", _sceneObjectId);
  fields.Add("_isSceneObject", _isSceneObject);
  fields.Add("_doNotSort", _doNotSort);
  fields.Add("_liesFlat", _liesFlat);
  fields.Add("_overrideSurfaceToSnapTo", _overrideSurfaceToSnapTo);
  fields.Add("_maybeEventForwarder", _maybeEventForwarder);
  fields.Add("_audioContainers", _audioContainers);
  // Checked after the Adds, since content can set "_isSceneObject" itself without giving an id.
  if (_isSceneObject && _sceneObjectId.empty()) fields.Complain("_sceneObjectId", "must not be empty");
}

void InteractableObjectHolder::OnStart() {
  // The name is set before the announcement, so that whoever reacts to it already has it for
  // messages.
  interactableObject().debugName = name();
  AppLocal<Announcements>().started.Push(this);
}

InteractableObjectHolderRef InteractableObjectHolder::GetSource() const {
  if (_isSceneObject) return StaticObjectId{_sceneObjectId};
  return TemplateAddress{_resourceAddress};
}

ISurface* InteractableObjectHolder::overrideSurfaceToSnapTo() const {
  // Also null when the chosen forwarder finds no surface, which GetProperty logs.
  return _overrideSurfaceToSnapTo ? _overrideSurfaceToSnapTo->GetProperty() : nullptr;
}

ObjectInit& InteractableObjectHolder::BuildObject(const ObjectInitArgs& args) {
  try {
    _interactableInit = interactableObject().Initialize(args);
  } catch (...) {
    // The half-built object has handed out handles to itself, and only the end of its entity takes them back.
    entity().DestroyNow();
    // The entity's end may have taken this holder with it, so nothing after DestroyNow may touch a
    // member.
    throw;
  }
  args.initParameters.objectCullingManager.RegisterObject(*_interactableInit);
  // Comes after the build because each sound takes its audio from the running object.
  SetupAnimationSounds();
  return *_interactableInit;
}

void InteractableObjectHolder::SetupAnimationSounds() {
  // Besides saving a useless subscription, this keeps the random pick from ever facing an empty
  // list.
  if (!_maybeEventForwarder || _audioContainers.empty()) return;
  std::vector<LazySound> sounds;
  sounds.reserve(_audioContainers.size());
  for (const auto& container : _audioContainers)
    sounds.emplace_back(_interactableInit->audio(), transform(), container);
  // The handler owns the sounds, so they live as long as the subscription, which is bound to this
  // holder's tracker.
  _maybeEventForwarder->onEventHappened().Subscribe(
      tracker(), [sounds = std::move(sounds)]() mutable { RandomItem(sounds).PlayOnce(); });
}

}  // namespace Vozira
