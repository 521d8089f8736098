/*
 * Switches entities, surfaces and components on and off. EnablerDisablerAction applies two fixed
 * groups at once, so a second run asks for the same state again. ToggleInteraction instead flips a
 * flag at each run and, after a delay, shows one set of entities and colliders in place of the
 * other.
 */
#include "game/actions/switch_actions.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/forwarders.h"

namespace Vozira {
namespace {

// Each handle must lead to a live component, as none is tested here.
template <class T>
void SetAllEnabled(const std::vector<Handle<T>>& components, bool enabled) {
  for (const Handle<T>& component : components) component->SetEnabled(enabled);
}

// Skips entities that are gone, since its caller has waited and one may have been destroyed in the
// meantime.
void SetLivingActive(const std::vector<Handle<Entity>>& entities, bool active) {
  for (const Handle<Entity>& entity : entities) {
    if (entity) entity->SetActive(active);
  }
}

}  // namespace

void EnablerDisablerAction::Group::SetEnabled(bool enabled) const {
  for (const Handle<Entity>& object : objects) object->SetActive(enabled);
  for (const Handle<SurfaceForwarder>& forwarder : surfaces) {
    // Surfaces are shown and hidden through their own interface; the entity that holds the
    // forwarder keeps its active state.
    ISurface& surface = Deref(forwarder->GetProperty());
    enabled ? surface.Show() : surface.Hide();
  }
  SetAllEnabled(components, enabled);
}

// Null when all three lists are empty, which is how ObjectForLogging knows to try the other group.
const Entity* EnablerDisablerAction::Group::First() const {
  if (!objects.empty()) return objects.front().get();
  if (!surfaces.empty()) return EntityOf(surfaces.front());
  return components.empty() ? nullptr : EntityOf(components.front());
}

void EnablerDisablerAction::Objects::Describe(Fields& fields) {
  fields.Add("enableObjects", enable.objects);
  fields.Add("enableSurfaces", enable.surfaces);
  fields.Add("enableComponents", enable.components);
  fields.Add("disableObjects", disable.objects);
  fields.Add("disableSurfaces", disable.surfaces);
  fields.Add("disableComponents", disable.components);
}

void EnablerDisablerAction::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_objects", _objects);
}

const Entity* EnablerDisablerAction::ObjectForLogging() const {
  const Entity* enabled = _objects.enable.First();
  return enabled ? enabled : _objects.disable.First();
}

Task<> EnablerDisablerAction::PlayAction(ActionRun) {
  // Disabling goes first, so an object listed in both groups ends up enabled.
  _objects.disable.SetEnabled(false);
  _objects.enable.SetEnabled(true);
  return {};
}

void ToggleInteraction::Colliders::Describe(Fields& fields) {
  fields.Add("defaultColliders", defaultColliders);
  fields.Add("afterTapColliders", afterTapColliders);
}

void ToggleInteraction::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("initialEnabled", _initialEnabled).NonEmpty();
  fields.Add("onTapEnabled", _onTapEnabled);
  fields.Add("delay", _delay).NotNegative();
  fields.Add("colliders", _colliders);
}

// Takes the first entry of the first list that has one, entities before colliders.
const Entity* ToggleInteraction::ObjectForLogging() const {
  for (const auto* entities : {&_initialEnabled, &_onTapEnabled}) {
    if (!entities->empty()) return entities->front().get();
  }
  for (const auto* colliders : {&_colliders.defaultColliders, &_colliders.afterTapColliders}) {
    if (!colliders->empty()) return EntityOf(colliders->front());
  }
  return nullptr;
}

// From a flag of false, the first run ends with the after-tap colliders and the on-tap entities on
// and the initial entities off; the next run turns this round.
Task<> ToggleInteraction::PlayAction(ActionRun) {
  // A second run may flip the flag again while this one waits.
  const bool isTouched = _isTouched = !_isTouched;
  // Both sets go off for the length of the delay, so neither takes a tap while the change is
  // pending.
  SetAllEnabled(_colliders.defaultColliders, false);
  SetAllEnabled(_colliders.afterTapColliders, false);

  co_await Delay(_delay);

  SetAllEnabled(isTouched ? _colliders.afterTapColliders : _colliders.defaultColliders, true);
  SetLivingActive(_onTapEnabled, isTouched);
  // Goes last, so an entity in both lists follows this one: off after the first tap, on after the
  // second.
  SetLivingActive(_initialEnabled, !isTouched);
}

}  // namespace Vozira
