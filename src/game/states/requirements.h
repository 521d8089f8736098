// What designers demand of an object's facts. Content writes a list of kinds:
//
//     ["DraggedRequirement", {"type": "SnappedToSurfaceRequirement", "_snapTypes": ["Table"]}]
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/content/field_value.h"
#include "game/save/object_location.h"

namespace Engine {
class Fields;
class TypeRegistry;
}  // namespace Engine

namespace Vozira {

class IConditions;
class ObjectInit;

/// The outcome of a test.
struct Verdict {
  bool isMet = false;
  /// A fact that was consulted on the way, met or not, had been set immediately.
  bool isImmediately = false;
};

/// A demand on one fact. It is never met while the object lacks the property that would know.
class IRequirement {
 public:
  virtual ~IRequirement() = default;

  virtual void Describe(Fields&) {}
  virtual Verdict Test(IConditions& conditions) const = 0;
  /// The objects whose hovering it asks about. None for a kind that does not ask.
  virtual Option<std::span<const InteractableObjectHolderRef>> hoverItems() const { return None; }
};

/// Requirements in the designer's order. They hold no state, so copies share them.
struct RequirementList {
  /// Asks for no more facts than it takes to decide. An empty list is met, except with OR logic.
  Verdict Test(IConditions& conditions, bool useOrLogic = false) const;
  /// Whether the object meets them all at this moment.
  bool IsMetBy(ObjectInit& object) const;

  std::vector<std::shared_ptr<const IRequirement>> items;
};

/// Lets content name the kinds of requirement.
void RegisterRequirements(TypeRegistry& types);

}  // namespace Vozira

template <>
struct Engine::FieldReader<Vozira::RequirementList> {
  static void Read(const FieldValue& value, Vozira::RequirementList& target);
};
