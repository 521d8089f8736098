/*
 * Records contacts as they come and go, and decides in passes which interactions they carry. A
 * pass gathers candidates, asks what each means, and only then applies the changes. Handlers run
 * while changes are applied or a contact is removed, and they may end other contacts, so contacts
 * are checked again before and between those steps.
 */
#include "game/interaction/interactions.h"

#include <algorithm>

#include "core/log.h"
#include "game/interaction/interaction_resolvers.h"
#include "game/objects/object_init.h"

namespace Vozira {
namespace {

/// The handlers are the content's: one that fails is logged, and the contacts and the other handlers go on.
void RunIfSet(const std::function<void()>& handler) {
  if (handler) Log::Guard(handler);
}

/// The same two objects doing the same thing, only through another part of the second.
bool IsSameByAnotherPart(const Interactions::InteractionData& old, const Trigger& trigger, InteractionType type) {
  // Sliding from one part of an object to another doesn't restart the interaction, which stays
  // tied to the contact that it began with. When that contact ends, it stops, and a later pass can
  // start it through the other part.
  return old.trigger.object1.init == trigger.object1.init && old.trigger.object2.init == trigger.object2.init &&
         old.trigger.object2.forwarder != trigger.object2.forwarder && old.resolvedInteractions.type == type;
}

}  // namespace

// Only records the contact; nothing starts before the next pass.
void Interactions::AddTrigger(const Trigger& trigger) { _activeTriggers.Add(ResolvedTrigger(trigger)); }

void Interactions::RemoveTrigger(const Trigger& trigger) {
  if (!_activeTriggers.Remove(ResolvedTrigger(trigger))) return;
  // There are two when each of the objects has been dragged in its turn.
  const auto isCarried = [&trigger](const auto& interaction) { return interaction->trigger == trigger; };
  // Searches from the start each time, because an exit handler may have changed the list.
  for (;;) {
    const auto carried = std::ranges::find_if(_activeInteractions, isCarried);
    if (carried == _activeInteractions.end()) return;
    StopOldInteraction(*carried);
  }
}

void Interactions::TryRemoveTriggerForObject(const ObjectInit& object) {
  // Copied first, since `RemoveTrigger` changes the set being walked. One already removed by a
  // handler is simply ignored there.
  std::vector<Trigger> involved;
  for (const ResolvedTrigger& contact : _activeTriggers) {
    if (contact.Involves(object)) involved.push_back(contact.trigger());
  }
  for (const Trigger& trigger : involved) RemoveTrigger(trigger);
}

bool Interactions::IsInContact(const ObjectInit& object) const {
  return std::ranges::any_of(_activeTriggers, [&](const ResolvedTrigger& contact) { return contact.Involves(object); });
}

std::shared_ptr<const Interactions::InteractionData> Interactions::GetActiveInteraction(
    const ObjectInit& mainObject) const {
  for (const auto& interaction : _activeInteractions) {
    if (interaction->mainObject == &mainObject) return interaction;
  }
  return nullptr;
}

void Interactions::ReevaluateInteractions(std::span<ObjectInit* const> draggedObjects) {
  CollectCandidates(draggedObjects);
  _changes.clear();
  _served.clear();

  for (const Candidate& candidate : _resting) {
    // The first resting contact with an answer ends the loop; those after it aren't asked in this
    // pass.
    if (ReevaluateInteraction(candidate)) break;
  }
  for (const auto& [distance, index] : _draggedByDistance) {
    const Candidate& candidate = _dragged[index];
    const ObjectInit* dragged = candidate.evaluation.mainObject.init.get();
    // With partners at 0.2 and 0.5, the farther is asked only if the nearer gives None.
    if (std::ranges::count(_served, dragged) == 0 && ReevaluateInteraction(candidate)) _served.push_back(dragged);
  }
  for (Change& change : _changes) Apply(change);
}

void Interactions::CollectCandidates(std::span<ObjectInit* const> draggedObjects) {
  const auto isDragged = [&](const TriggerObject& side) {
    return std::ranges::count(draggedObjects, side.init.get()) > 0;
  };
  _resting.clear();
  _dragged.clear();
  _draggedByDistance.clear();
  for (const ResolvedTrigger& contact : _activeTriggers) {
    if (!contact.isAlive()) continue;
    const auto& [first, second, touchType] = contact.trigger();
    const bool isFirstDragged = isDragged(first);
    // Exactly one side is dragged, and it becomes the main object. A contact between two dragged
    // objects fits neither branch and is left out.
    if (isFirstDragged != isDragged(second)) {
      const auto evaluation =
          isFirstDragged ? TriggerEvaluation{first, second, true} : TriggerEvaluation{second, first, true};
      // The size before the push is the index that the candidate is about to get.
      _draggedByDistance.emplace_back(contact.distance(), _dragged.size());
      _dragged.push_back({contact.trigger(), evaluation});
    } else if (!isFirstDragged) {
      if (const auto evaluation = contact.triggerEvaluation()) _resting.push_back({contact.trigger(), *evaluation});
    }
  }
  std::ranges::sort(_draggedByDistance);
}

bool Interactions::ReevaluateInteraction(const Candidate& candidate) {
  const Handle<ObjectInit>& mainObject = candidate.evaluation.mainObject.init;
  Option<ResolvedInteractions> resolution = TryInteract(candidate.trigger, candidate.evaluation);
  const auto old = GetActiveInteraction(*mainObject);
  const bool carriesOne = old && old->trigger == candidate.trigger;
  const bool willCarryOne = resolution.isSome();
  // A contact that already carries an interaction and still yields one keeps its first handlers;
  // the new resolution is dropped.
  if (carriesOne != willCarryOne) _changes.push_back({mainObject, candidate.trigger, std::move(resolution)});
  return willCarryOne;
}

void Interactions::Apply(Change& change) {
  // Every handler that has run since the decision may have ended the contact.
  if (!IsInContact(change.trigger)) return;
  if (const auto old = GetActiveInteraction(*change.mainObject)) {
    // A stop applies only to the contact that carries the interaction, so it can't end one that
    // has since started through another contact.
    const bool stays = change.resolution ? IsSameByAnotherPart(*old, change.trigger, change.resolution->type)
                                         : old->trigger != change.trigger;
    if (stays) return;
    StopOldInteraction(old);
  }
  // Checked again because the exit handler just run may have ended this contact.
  if (change.resolution && IsInContact(change.trigger)) {
    StartNewInteraction({change.mainObject, change.trigger, *std::move(change.resolution)});
  }
}

void Interactions::StartNewInteraction(InteractionData interaction) {
  RunIfSet(interaction.resolvedInteractions.onTriggerEnter);
  // The enter handler ran before the interaction was listed. If it ended the contact,
  // `RemoveTrigger` found nothing to stop, so the exit handler has to run here.
  if (IsInContact(interaction.trigger)) {
    _activeInteractions.push_back(std::make_shared<const InteractionData>(std::move(interaction)));
  } else {
    RunIfSet(interaction.resolvedInteractions.onTriggerExit);
  }
}

// A copy, since the one passed may be the entry that this erases.
void Interactions::StopOldInteraction(
    std::shared_ptr<const InteractionData> interaction) {  // NOLINT(performance-unnecessary-value-param)
  // Erased before the handler runs, so a handler that removes the same contact doesn't stop it a
  // second time.
  std::erase(_activeInteractions, interaction);
  RunIfSet(interaction->resolvedInteractions.onTriggerExit);
}

}  // namespace Vozira
