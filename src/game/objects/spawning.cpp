#include "game/objects/spawning.h"

#include "core/app_local.h"
#include "core/log.h"
#include "engine/content/content.h"
#include "engine/content/template.h"
#include "engine/tweening/tween.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/object_group.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_resolver.h"
#include "game/world/culling.h"
#include "services/assets/bundle_cache.h"

namespace Vozira::Spawning {
namespace {

/// The app's stream of objects that are on their way out.
struct Announcements {
  Subject2<Handle<ObjectInit>> preObjectDestroy;
};

/// The holder of a new instance; null, with the reason in the log, when the address is not that of an object.
InteractableObjectHolder* InstantiateHolder(const TemplateAddress& address, const Placement& placement) {
  const BundleCache cache = *BundleCache::bundleCacheFtr().CurrentValue().GetOrDefault();
  const Option<AssetRef<Template>> source = cache.Load<InteractableObjectHolder>(address);
  if (!source) return nullptr;
  try {
    return &(*source)->Instantiate(placement).RequireComponent<InteractableObjectHolder>();
  } catch (const ContentError& failure) {
    Log::Exception(failure);
    return nullptr;
  }
}

/// What goes with the object, each before what it carries. The rest is set free.
std::vector<Handle<ObjectInit>> CollectDestructibleLoad(const ObjectInit& object) {
  std::vector<Handle<ObjectInit>> doomed;
  const IObjectGroup* group = object.GetObjectGroup();
  if (!group) return doomed;
  group->RunActionOnSnappedObjectsRecursive([&doomed](ObjectInit& carried) {
    if (carried.canBeDestroyed()) {
      doomed.emplace_back(carried);
      return VisitResult::Continue;
    }
    carried.LeaveCarrier(false);
    Carrying::LetFall(carried, false);
    return VisitResult::Break;
  });
  return doomed;
}

void ComplainIfStillCarried(const ObjectInit& object) {
  const auto complain = [&object](std::string_view what) {
    Log::Error(FormatText("{} object is being destroyed while snapped. object=`{}`", what, object));
  };
  if (const auto* snapper = object.GetProperty<ICustomSnapper>(); snapper && snapper->IsSnapped()) {
    complain("Custom snapped");
  }
  if (const auto* handHeld = object.GetProperty<IHandHeld>(); handHeld && handHeld->IsSnapped()) complain("Handheld");
  if (object.IsSnappedToSurface()) complain("Surface snapped");
}

/// The object that was asked to go is the last. Since it was announced it may have been set down again: what shrinks
/// away may still fall, and a chamber lets what floated in it fall when told that it goes.
void Finish(const std::vector<Handle<ObjectInit>>& doomed) {
  if (const Handle<ObjectInit>& last = doomed.back()) last->LeaveCarrier(true);
  for (ObjectInit* object : Living(doomed)) {
    if (doomed.back() == object) ComplainIfStillCarried(*object);
    object->entity().Destroy();
    object->resolver().DeleteObject(*object);
  }
}

}  // namespace

ObjectInit* Spawn(Vector3 worldPosition, const TemplateAddress& address, ObjectResolver& resolver) {
  InteractableObjectHolder* holder = InstantiateHolder(
      address, {.scene = &resolver.commonArgs().scene, .position = worldPosition, .rotation = RotationZ(0)});
  if (!holder) {
    Log::Error(FormatText("Spawnable objects can not be scene objects, only templates. address=`{}`", address));
    return nullptr;
  }
  ObjectInit* object = resolver.AddSpawnable(*holder);
  // Culling has switched off what comes out of view, and switches it on when the camera comes.
  holder->entity().SetActive(object && resolver.commonArgs().cullingManager.ObjectIsVisible(*object));
  return object;
}

bool Destroy(ObjectInit& object, const DestroyOptions& options) {
  if (!object.canBeDestroyed() && !options.forceDestroy) {
    Log::Error(FormatText("Trying to destroy object that can not be destroyed. object=`{}`", object));
    return false;
  }

  object.LeaveCarrier(false);
  std::vector<Handle<ObjectInit>> doomed = CollectDestructibleLoad(object);
  doomed.emplace_back(object);
  for (const Handle<ObjectInit>& each : doomed) {
    // Gone for the save from now on, though it may shrink away for a while yet.
    if (each) each->DisableInteractions(kDisableTag);
    AppLocal<Announcements>().preObjectDestroy.Push(each);
  }

  if (options.duration <= 0) {
    Finish(doomed);
  } else {
    TweenLocalScale(object.transform(), Vector3(0), options.duration).OnComplete([doomed] { Finish(doomed); });
  }
  return true;
}

IRxObservable2<Handle<ObjectInit>> preObjectDestroy() { return AppLocal<Announcements>().preObjectDestroy; }

bool IsOnItsWayOut(const ObjectInit& object) { return object.AreInteractionsBlockedBy(kDisableTag); }

bool HasRoomFor(std::span<ObjectInit* const> objects, std::size_t most) {
  return std::ranges::count_if(objects, [](const ObjectInit* object) { return !IsOnItsWayOut(*object); }) <
         static_cast<std::ptrdiff_t>(most);
}

bool HasRoomFor(const TemplateAddress& address, const ObjectResolver& resolver, const ObjectInit* replaced,
                std::size_t most) {
  std::vector<ObjectInit*> objects = resolver.objects();
  std::erase_if(objects, [&](const ObjectInit* object) {
    return object == replaced || object->GetSource().AsTemplateAddress() != address;
  });
  return HasRoomFor(objects, most);
}

void LogSpawnedWithoutProperty(const ObjectInit& object, const std::type_info& property) {
  Log::Error(FormatText("Interactable object {} does not have property of type {}", object, ShortTypeName(property)));
}

}  // namespace Vozira::Spawning
