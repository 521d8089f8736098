/*
 * Tests objects against a list of references and a list of state requirements, singly in CheckOne
 * or in bulk in CheckAll. Both end in the same requirements test but start differently: CheckOne
 * compares the source that the object reports, while CheckAll asks the resolver for the objects
 * behind each reference.
 */
#include "game/tutorials/item_filter.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "game/objects/object_init.h"
#include "game/objects/object_resolver.h"

namespace Vozira {

void ItemFilter::Describe(Fields& fields) {
  fields.Add("_objectIds", _objectIds);
  fields.Add("_stateRequirements", _stateRequirements);
}

bool ItemFilter::CheckOne(ObjectInit& object) const {
  if (_objectIds.empty() && _stateRequirements.items.empty()) return false;
  if (!_objectIds.empty() && !Names(object)) return false;
  return MeetsRequirements(object);
}

void ItemFilter::CheckAll(const ObjectResolver& resolver, const Extra& extra, std::vector<ObjectInit*>& results) const {
  const auto take = [&](const std::vector<ObjectInit*>& candidates) {
    for (ObjectInit* candidate : candidates) {
      // The caller's test runs first, so an object that it turns down never has its requirements
      // evaluated.
      if (extra(*candidate) && MeetsRequirements(*candidate)) results.push_back(candidate);
    }
  };
  if (_objectIds.empty()) return take(resolver.objects());
  for (const InteractableObjectHolderRef& reference : _objectIds) take(resolver.GetObjectsFrom(reference));
}

bool ItemFilter::Names(const ObjectInit& object) const {
  const InteractableObjectHolderRef source = object.GetSource();
  return std::ranges::find(_objectIds, source) != _objectIds.end();
}

bool ItemFilter::MeetsRequirements(ObjectInit& object) const {
  return _stateRequirements.items.empty() || _stateRequirements.IsMetBy(object);
}

}  // namespace Vozira
