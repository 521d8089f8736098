#pragma once

#include "game/interaction/resolved_interactions.h"
#include "game/interaction/trigger.h"
#include "game/objects/property.h"

namespace Engine {
class Collider;
}

namespace Vozira {

class IHandHeld;

/// A doll, as the rules see it. It reports its own contacts, each with the body part that was touched.
class ICharacter : public virtual IProperty {
 public:
  /// Long enough for her arms to have come into the pose of a hold, and her body into that of a seat.
  static constexpr float kPoseSeconds = 0.3f;

  // What it means that the item is dragged over that body part.
  virtual Option<ResolvedInteractions> ResolveLeftHandHold(const TriggerObject& item) = 0;
  virtual Option<ResolvedInteractions> ResolveRightHandHold(const TriggerObject& item) = 0;
  virtual Option<ResolvedInteractions> ResolveHead(const TriggerObject& item) = 0;
  virtual Option<ResolvedInteractions> ResolveWholeCharacter(const TriggerObject& item) = 0;
  virtual Option<ResolvedInteractions> ResolveBody(const TriggerEvaluation& evaluation) = 0;

  /// What the hand held before is dropped.
  virtual void HoldInHand(IHandHeld& item, bool isLeftHand, bool isImmediately) = 0;
  /// The item tells it so as it leaves the hand.
  virtual void TryDropItem(IHandHeld& item) = 0;

  /// Lies back as far as the chair that it sits in is reclined, from 0 to 1.
  virtual void SetDentistChairValue(float) const {}
  /// Whether a scanner finds a baby.
  virtual bool isPregnant() const { return false; }
  /// Where a touch takes her by her body, her tummy, or null.
  virtual const Collider* bodyCollider() const { return nullptr; }
  /// What she sits on has come down on a surface with her, as a chair that a finger put down.
  virtual void CarrierCameDown() {}
};

}  // namespace Vozira
