/*
 * Shows a surface and its load through a masked window. The constructor takes the surface out of
 * culling, and ShowIfWithin then switches it by whether it meets the window, which SettleIfVisible
 * relies on. Changes to the load reach Follow, which boards new objects, blocking their
 * interactions and masking their sprites, and releases those that left by undoing both.
 */
#include "game/states/strip_surface.h"

#include "core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/world/clear_view.h"
#include "game/world/culling.h"

namespace Vozira {
namespace {

constexpr std::string_view kBlockerId = "ButtonScroll";

}  // namespace

StripSurface::StripSurface(ISurface& surface, Transform& mask, const ITracker& tracker)
    : _surface(surface), _mask(mask) {
  ObjectInit& object = surface.GetInit();
  const Vector3 size = object.sortingData().size;
  if (Approximately(size, Vector3(0))) Log::Error("Surface on " + object.entity().path() + " has zero size");
  // Converts the size to the mask's local units, in which ShowIfWithin compares: a width of 4 at
  // scale 1 under a mask of scale 2 becomes 2. The absolute value keeps a mirrored scale from
  // making it negative.
  _size = {Vector2(size) * glm::abs(Vector2(object.transform().worldScale()) / Vector2(mask.worldScale())), 1};
  object.commonArgs().cullingManager.UnregisterObject(object, CullingRemoveReason::WentOutOffScope);
  object.entity().SetActive(true);
  surface.currentlySnapped().Subscribe(tracker, [this](const ObjectList& load) { Follow(load); });
}

void StripSurface::ShowIfWithin(const Bounds& window) {
  if (!_surface) return;
  const ObjectInit& own = _surface->GetInit();
  _isVisible = window.Intersects({{Vector2(_mask->InverseTransformPoint(own.position())), 0}, _size});
  own.entity().SetActive(_isVisible);
  if (!_isVisible) return;
  for (ObjectInit* object : _surface->GetMembers()) {
    object->SetSortingPositionWhereItStands(true);
  }
}

// Uses the visibility that ShowIfWithin last stored, so that has to run first.
void StripSurface::SettleIfVisible(bool isImmediately) const {
  if (!_surface || !_isVisible) return;
  _surface->Sort(false);
  const PostLoadInitCommonArgs& args = _surface->GetInit().commonArgs();
  for (ObjectInit* member : _surface->GetMembers()) {
    for (ObjectInit* before : HidingInFront(*member, args.sortingEventHandler.lettingFall)) {
      // Only where it lies: what stands before the window may stay before the rest of the shelf.
      KeptInSight place = PlaceOf(*member, nullptr, nullptr);
      place.newcomer = member;
      before->TrySurfaceUnsnap();
      Carrying::LetFallClearOf(*before, place, args.sortingEventHandler, isImmediately);
    }
    LookAgainWhereUnderAControl(args.cameraController, *member);
  }
}

void StripSurface::Follow(const ObjectList& load) {
  std::vector<Passenger> staying;
  // With A and B aboard and a load of B and C, A is released, B stays and C boards. B must not
  // board twice, or the mask mode set by the first boarding would be remembered as its original
  // one. Passengers that no longer exist are just dropped.
  for (Passenger& passenger : std::exchange(_passengers, {})) {
    if (!passenger.object) continue;
    load.contains(passenger.object) ? staying.push_back(std::move(passenger)) : Release(passenger);
  }
  for (const Handle<ObjectInit>& object : load) {
    if (object && std::ranges::count(staying, object, &Passenger::object) == 0) staying.push_back(Board(*object));
  }
  _passengers = std::move(staying);
}

StripSurface::Passenger StripSurface::Board(ObjectInit& object) {
  object.commonArgs().cullingManager.UnregisterAllObjectsOnItRecursively(object, CullingRemoveReason::Unregister);
  for (ObjectInit* each : object.GetThisAndAllSnappedObjects()) each->DisableInteractions(kBlockerId);
  Passenger passenger{object, {}};
  // Inactive renderers are included, so one that is switched on later is masked as well.
  for (Renderer* renderer : object.entity().GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
    passenger.renderers.emplace_back(renderer, renderer->maskInteraction());
    renderer->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  }
  return passenger;
}

void StripSurface::Release(const Passenger& passenger) {
  ObjectInit& object = *passenger.object;
  for (ObjectInit* each : object.GetThisAndAllSnappedObjects()) each->EnableInteractions(kBlockerId);
  object.commonArgs().cullingManager.RegisterAllObjects(object);
  for (const auto& [renderer, interaction] : passenger.renderers) {
    // A renderer may have been destroyed since boarding, so each handle is tested before its old
    // mode is put back.
    if (renderer) renderer->SetMaskInteraction(interaction);
  }
}

}  // namespace Vozira
