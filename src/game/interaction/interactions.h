#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/ordered_set.h"
#include "game/interaction/resolved_interactions.h"
#include "game/interaction/resolved_trigger.h"

namespace Vozira {

/// The contacts of a game scene, and the interactions that they carry: at most one for each main object.
/// Any handler may destroy objects, and so end contacts and interactions, its own included.
class Interactions {
 public:
  /// An interaction that has started and not yet stopped.
  struct InteractionData {
    Handle<ObjectInit> mainObject;
    Trigger trigger;
    ResolvedInteractions resolvedInteractions;
  };

  void AddTrigger(const Trigger& trigger);
  /// What the contact carried stops inside the call.
  void RemoveTrigger(const Trigger& trigger);
  void TryRemoveTriggerForObject(const ObjectInit& object);
  /// Whether any contact that is going on involves it.
  bool IsInContact(const ObjectInit& object) const;

  /// Null when it has none. Keep the pointer for as long as one of the handlers runs.
  std::shared_ptr<const InteractionData> GetActiveInteraction(const ObjectInit& mainObject) const;

  /// Asks what the contacts mean now, and only then starts and stops interactions. A dragged object gets that of its
  /// nearest partner.
  void ReevaluateInteractions(std::span<ObjectInit* const> draggedObjects);

 private:
  /// A contact that a pass looks at.
  struct Candidate {
    Trigger trigger;
    TriggerEvaluation evaluation;
  };

  /// What a pass has decided for a main object: to start the resolution or, without one, to stop.
  struct Change {
    Handle<ObjectInit> mainObject;
    Trigger trigger;
    Option<ResolvedInteractions> resolution;
  };

  void CollectCandidates(std::span<ObjectInit* const> draggedObjects);
  /// Whether the contact will carry an interaction after the pass.
  bool ReevaluateInteraction(const Candidate& candidate);
  void Apply(Change& change);
  void StartNewInteraction(InteractionData interaction);
  void StopOldInteraction(std::shared_ptr<const InteractionData> interaction);
  bool IsInContact(const Trigger& trigger) const { return _activeTriggers.contains(ResolvedTrigger(trigger)); }

  OrderedSet<ResolvedTrigger> _activeTriggers;
  std::vector<std::shared_ptr<const InteractionData>> _activeInteractions;

  // Scratch, kept between passes for its memory.
  std::vector<Candidate> _resting;
  std::vector<Candidate> _dragged;
  /// The distance of each of `_dragged` and, for a tie, the age of the contact, which is its place there: the nearest
  /// first. The candidates themselves are too big to be moved about by a sort.
  std::vector<std::pair<float, std::size_t>> _draggedByDistance;
  std::vector<const ObjectInit*> _served;
  std::vector<Change> _changes;
};

}  // namespace Vozira
