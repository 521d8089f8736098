// For the bodies of this folder only: gameplay asks through physics.h.
#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <utility>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/system.h"

namespace Engine {

/// Knows where the colliders are and which of them overlap. It looks only at those that have reported a change.
class CollisionWorld final : public System {
 public:
  CollisionWorld() { RunAt(Phase::Contacts); }

  /// The collider has come, moved or changed its shape.
  void NoteChange(Collider& collider);
  /// Its contacts end at the next step, where it may make new ones.
  void Interrupt(Collider& collider);
  void Remove(Collider& collider);
  /// Sends the exits inside the call.
  void EndContacts(Collider& collider);

  /// The answer lasts until the next question.
  const std::vector<RaycastHit>& Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layers);
  void OverlapBox(Vector2 min, Vector2 max, LayerMask layers, std::vector<Collider*>& found);

  void Run(Phase) override;

 private:
  using Pair = std::pair<Collider*, Collider*>;

  void PlaceMisplaced();
  void DropProxy(Collider& collider);
  template <class Visit>
  void VisitNear(Vector2 min, Vector2 max, Visit visit) const;

  void FindContactChanges(Collider& collider);
  static Collider::Contact* FindContact(Collider& collider, const Collider& other);
  static void BeginContact(Collider& a, Collider& b);
  static void SendEnter(Collider& collider, Collider& other);
  static void EndContact(Collider& a, Collider& b);
  static void SendExit(Collider& collider, Collider& other);

  b2DynamicTree _tree;
  IntrusiveList<Collider::Mark> _misplaced;  ///< Their place in the tree is out of date.
  IntrusiveList<Collider::Mark> _unsettled;  ///< Their contacts are out of date.

  // Working lists, kept for their memory.
  std::vector<Collider*> _overlapping;
  std::vector<Pair> _ending;
  std::vector<Pair> _beginning;
  std::vector<RaycastHit> _hits;
};

}  // namespace Engine
