#pragma once

#include <functional>
#include <vector>

#include "game/save/object_location.h"
#include "game/states/requirements.h"

namespace Vozira {

class ObjectInit;
class ObjectResolver;

/// Which objects of the house a tutorial means: those named by template or scene id, and of those, or of all objects
/// when none are named, the ones whose facts meet the requirements.
class ItemFilter {
 public:
  /// A test that the caller adds to the filter's own, such as "on screen".
  using Extra = std::function<bool(const ObjectInit&)>;

  void Describe(Fields& fields);

  /// An empty filter matches no object.
  bool CheckOne(ObjectInit& object) const;
  /// Appends the matching objects that pass `extra`, looking up named objects rather than walking the house. An empty
  /// filter matches every object; one named twice is listed twice.
  void CheckAll(const ObjectResolver& resolver, const Extra& extra, std::vector<ObjectInit*>& results) const;

 private:
  bool Names(const ObjectInit& object) const;
  bool MeetsRequirements(ObjectInit& object) const;

  std::vector<InteractableObjectHolderRef> _objectIds;
  RequirementList _stateRequirements;
};

}  // namespace Vozira
