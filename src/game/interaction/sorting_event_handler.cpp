/*
 * Asks for the sorts that a newly carried object needs, and answers or updates which objects wait
 * to fall or are on their way.
 */
#include "game/interaction/sorting_event_handler.h"

#include <algorithm>

#include "game/interaction/landing_search.h"
#include "game/objects/object_init.h"

namespace Vozira {

void SortingEventHandler::AskToSortOnto(const ObjectInit& object, const ObjectInit& carrier) {
  const auto isDrawn = [](const ObjectInit& each) { return each.transform().entity().activeInHierarchy(); };
  if (!isDrawn(carrier) || (object.GetObjectGroup() && !isDrawn(object))) onSortOutOfView.Push();
  onSort.Push();
}

bool SortingEventHandler::WaitsToFall(const ObjectInit& object) const {
  const bool isWaiting =
      std::ranges::any_of(waitingToFall, [&](const Handle<ObjectInit>& each) { return each == &object; });
  // Being listed is not enough, since a listed object may have been snapped to a surface since.
  return isWaiting && !object.IsSnappedToSurface() && LiesFree(object);
}

void SortingEventHandler::SetOnItsWay(ObjectInit& object, bool isOnItsWay) {
  // Erasing first keeps an object from being listed twice, and sweeps out dead handles as well.
  std::erase_if(onTheirWay, [&](const Handle<ObjectInit>& each) { return !each || each == &object; });
  if (isOnItsWay) onTheirWay.emplace_back(object);
}

}  // namespace Vozira
