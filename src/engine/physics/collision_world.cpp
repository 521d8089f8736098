#include "engine/physics/collision_world.h"

#include <algorithm>

#include "core/log.h"
#include "engine/physics/box2d_conversions.h"

namespace Engine {
namespace {

/// Keeps the box around an endless ray finite.
constexpr float kLongestRay = 1e6f;
/// The most of a collider's last move that the tree reckons with, widening its box ahead of it by four times that.
constexpr float kLongestPredictedStep = 0.5f;

b2AABB BoxAround(Vector2 min, Vector2 max) { return {ToBox2d(min - Outline::kSkin), ToBox2d(max + Outline::kSkin)}; }

/// The entity's flag is looked at too, since it changes before the hooks of its components run.
bool IsPresent(const Collider& collider) {
  return collider.isActiveAndEnabled() && collider.entity().activeInHierarchy();
}

bool MakesContacts(const Collider& collider) {
  return IsPresent(collider) && collider.entity().layer() != kContactlessLayer;
}

bool IsInFront(const Collider* a, const Collider* b) {
  const float depthA = a->transform().position().z;
  const float depthB = b->transform().position().z;
  return depthA != depthB ? depthA < depthB : a->serial() > b->serial();
}

}  // namespace

void CollisionWorld::NoteChange(Collider& collider) {
  _misplaced.PushBack(collider._misplaced);
  _unsettled.PushBack(collider._unsettled);
}

void CollisionWorld::Interrupt(Collider& collider) {
  collider._isInterrupted = true;
  _unsettled.PushBack(collider._unsettled);
}

void CollisionWorld::Remove(Collider& collider) {
  collider._misplaced.Unlink();
  DropProxy(collider);
  Interrupt(collider);
}

void CollisionWorld::EndContacts(Collider& collider) {
  while (!collider._contacts.empty()) EndContact(collider, *collider._contacts.front().other);
}

void CollisionWorld::PlaceMisplaced() {
  while (Collider::Mark* mark = _misplaced.PopFront()) {
    Collider& collider = mark->collider;
    const Outline& outline = collider.outline();
    const Vector2 middle = (outline.min() + outline.max()) * 0.5f;
    if (outline.empty()) {
      DropProxy(collider);
    } else if (collider._proxy == Collider::kNoProxy) {
      collider._proxy = _tree.CreateProxy(BoxAround(outline.min(), outline.max()), &collider);
    } else {
      // The tree widens the box ahead of a collider that keeps moving, as one that a finger drags or that falls, so
      // that it need not take it out and put it back at every step. A jump would widen it far, for as long as it
      // stays where it jumped to.
      const Vector2 step = ClampMagnitude(middle - collider._placedAt, kLongestPredictedStep);
      _tree.MoveProxy(collider._proxy, BoxAround(outline.min(), outline.max()), ToBox2d(step));
    }
    collider._placedAt = middle;
  }
}

void CollisionWorld::DropProxy(Collider& collider) {
  if (collider._proxy != Collider::kNoProxy) _tree.DestroyProxy(std::exchange(collider._proxy, Collider::kNoProxy));
}

template <class Visit>
void CollisionWorld::VisitNear(Vector2 min, Vector2 max, Visit visit) const {
  struct Visitor {
    const b2DynamicTree& tree;
    Visit& visit;

    bool QueryCallback(int proxy) {
      visit(*static_cast<Collider*>(tree.GetUserData(proxy)));
      return true;
    }
  } visitor{_tree, visit};
  _tree.Query(&visitor, BoxAround(min, max));
}

const std::vector<RaycastHit>& CollisionWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                       LayerMask layers) {
  PlaceMisplaced();
  const bool isPoint = direction == Vector2(0) || distance <= 0;
  direction = isPoint ? Vector2(0) : glm::normalize(direction);
  distance = std::min(distance, kLongestRay);
  const Vector2 end = origin + direction * distance;

  _hits.clear();
  VisitNear(glm::min(origin, end), glm::max(origin, end), [&](Collider& collider) {
    if (!IsPresent(collider) || !(layers & MaskOf(collider.entity().layer()))) return;
    if (collider.OverlapPoint(origin)) {
      _hits.push_back({&collider, origin, 0});
    } else if (const auto point = isPoint ? std::nullopt : collider.outline().Entry(origin, direction, distance)) {
      _hits.push_back({&collider, *point, glm::distance(origin, *point)});
    }
  });
  std::ranges::sort(_hits, IsInFront, &RaycastHit::collider);
  return _hits;
}

void CollisionWorld::OverlapBox(Vector2 min, Vector2 max, LayerMask layers, std::vector<Collider*>& found) {
  PlaceMisplaced();
  found.clear();
  VisitNear(min, max, [&](Collider& collider) {
    if (!IsPresent(collider) || !(layers & MaskOf(collider.entity().layer()))) return;
    const Outline& outline = collider.outline();
    if (glm::all(glm::lessThanEqual(outline.min(), max)) && glm::all(glm::lessThanEqual(min, outline.max()))) {
      found.push_back(&collider);
    }
  });
  std::ranges::sort(found, IsInFront);
}

void CollisionWorld::Run(Phase) {
  PlaceMisplaced();
  _ending.clear();
  _beginning.clear();
  while (Collider::Mark* mark = _unsettled.PopFront()) FindContactChanges(mark->collider);

  // Listeners may change anything, so each pair is checked again when its turn comes.
  for (const auto& [a, b] : _ending) EndContact(*a, *b);
  for (const auto& [a, b] : _beginning) BeginContact(*a, *b);
}

void CollisionWorld::FindContactChanges(Collider& collider) {
  _overlapping.clear();
  if (MakesContacts(collider) && !collider.outline().empty()) {
    const Outline& outline = collider.outline();
    VisitNear(outline.min(), outline.max(), [&](Collider& other) {
      if (&other.entity() == &collider.entity() || !MakesContacts(other)) return;
      // Always the same way round, so that rounding cannot make the two sides disagree.
      const bool overlaps =
          collider.serial() < other.serial() ? outline.Overlaps(other.outline()) : other.outline().Overlaps(outline);
      if (overlaps) _overlapping.push_back(&other);
    });
    std::ranges::sort(_overlapping, {}, &Collider::serial);
  }

  const bool wasInterrupted = std::exchange(collider._isInterrupted, false);
  for (const Collider::Contact& contact : collider._contacts) {
    const bool goesOn = !wasInterrupted && std::ranges::find(_overlapping, contact.other) != _overlapping.end();
    if (!goesOn) _ending.emplace_back(&collider, contact.other);
  }
  for (Collider* other : _overlapping) _beginning.emplace_back(&collider, other);
}

Collider::Contact* CollisionWorld::FindContact(Collider& collider, const Collider& other) {
  const auto found = std::ranges::find(collider._contacts, &other, &Collider::Contact::other);
  return found == collider._contacts.end() ? nullptr : &*found;
}

void CollisionWorld::BeginContact(Collider& a, Collider& b) {
  if (FindContact(a, b) || !MakesContacts(a) || !MakesContacts(b)) return;
  a._contacts.push_back({&b});
  b._contacts.push_back({&a});
  SendEnter(a, b);
  SendEnter(b, a);
}

void CollisionWorld::SendEnter(Collider& collider, Collider& other) {
  for (TriggerListener* listener : collider.entity().GetComponents<TriggerListener>()) {
    Collider::Contact* contact = FindContact(collider, other);
    if (!contact) return;
    contact->owedAnExit.emplace_back(listener);
    Log::Guard([&] { listener->OnTriggerEnter(other); });
  }
}

void CollisionWorld::EndContact(Collider& a, Collider& b) {
  SendExit(a, b);
  SendExit(b, a);
  // Only now, so that a side which a listener destroys meanwhile still finds the exits that are owed.
  std::erase_if(a._contacts, [&](const Collider::Contact& contact) { return contact.other == &b; });
  std::erase_if(b._contacts, [&](const Collider::Contact& contact) { return contact.other == &a; });
}

void CollisionWorld::SendExit(Collider& collider, Collider& other) {
  while (Collider::Contact* contact = FindContact(collider, other)) {
    if (contact->owedAnExit.empty()) return;
    const Handle<TriggerListener> listener = contact->owedAnExit.front();
    contact->owedAnExit.erase(contact->owedAnExit.begin());
    if (listener) Log::Guard([&] { listener->OnTriggerExit(other); });
  }
}

}  // namespace Engine
