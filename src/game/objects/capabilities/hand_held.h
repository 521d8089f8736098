#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/interaction/placement_animation.h"
#include "game/objects/expression_type.h"
#include "game/objects/property.h"

namespace Vozira {

class ICharacter;
class TriggerForwarder;

/// Whether a thing is held in the hand or worn on it.
enum class HandHeldType { HandHeld = 0, Glove = 1 };

/// Which hand an animation is for.
enum class HoldingHand { Left = 0, Right = 1, Both = 2 };

/// The animations that a doll plays while it holds a thing in that way.
struct CharacterHandAnimationData {
  HoldingHand holdingHand = HoldingHand::Left;
  std::vector<std::string> holdingAnimations;

  void Describe(Fields& fields);
};

/// Where a thing is held.
struct HandHeldSnapData {
  Handle<ICharacter> character;
  AnimationDispose animationDispose;
  bool isLeftHand = false;

  std::string ToString() const;
};

/// Lets a doll hold an object. The doll calls `SnapToHand`; `TryUnsnap` is the only way out of the hand.
class IHandHeld : public virtual IProperty {
 public:
  /// The transform that goes into the hand.
  virtual Transform& GetSnapTransform() const = 0;
  virtual HandHeldType handHeldType() const = 0;
  virtual std::span<const CharacterHandAnimationData> GetHoldAnimations() const = 0;
  /// What the doll shows on taking it.
  virtual Option<ExpressionType> TryGetExpression() const = 0;
  virtual Option<ExpressionType> TryGetMood() const = 0;

  /// Whether a hand may take it by that part.
  virtual bool CanSnap(const TriggerForwarder& triggerForwarder) const = 0;
  virtual void SnapToHand(ICharacter& character, bool isLeftHand, bool isImmediately) = 0;
  virtual void TryUnsnap() = 0;
  virtual Option<HandHeldSnapData> IsSnapped() const = 0;
  /// Is in the hand that holds it at once, where its way there would end: a load puts it there and no further.
  virtual void PlaceForSave() = 0;
};

}  // namespace Vozira
