// Contacts between objects.
#pragma once

#include <string>

#include "game/objects/property.h"

namespace Vozira {

class TriggerForwarder;

/// The body part by which a doll is touched.
enum class TouchType { LeftHand = 0, RightHand = 1, Head = 2, WholeCharacter = 3, Pelvis = 4, Foot = 5, Body = 6 };

/// One side of a contact: an object, and the part of it that touches.
struct TriggerObject {
  Handle<ObjectInit> init;
  Handle<TriggerForwarder> forwarder;

  /// Whether the part is the object's own entity.
  bool isMainForwarder() const;

  bool operator==(const TriggerObject&) const = default;
  std::size_t Hash() const { return HashOf(init, forwarder); }
  std::string ToString() const;
};

/// A contact. It is equal to one with the same two sides, whichever comes first, and the same touch type.
struct Trigger {
  TriggerObject object1;
  TriggerObject object2;
  /// Set when a doll reports it, which is then the first side.
  Option<TouchType> touchType;

  bool operator==(const Trigger& other) const;
  std::size_t Hash() const { return object1.Hash() + object2.Hash(); }
  std::string ToString() const;
};

/// A contact as the resolvers see it. In a drag, the main object is the dragged one.
struct TriggerEvaluation {
  TriggerObject mainObject;
  TriggerObject secondaryObject;
  bool isBeingDragged = false;

  bool usesMainColliders() const { return mainObject.isMainForwarder() && secondaryObject.isMainForwarder(); }
  std::string ToString() const;
};

/// Hears of every contact that begins or ends, once.
class ITriggerConsumer {
 public:
  virtual void TriggerEvent(const Trigger& trigger, bool triggerEnter) = 0;

 protected:
  ~ITriggerConsumer() = default;
};

}  // namespace Vozira
