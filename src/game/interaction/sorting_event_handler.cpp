#include "game/interaction/sorting_event_handler.h"

#include "game/objects/object_init.h"

namespace Vozira {

void SortingEventHandler::AskToSortOnto(const ObjectInit& object, const ObjectInit& carrier) {
  const auto isDrawn = [](const ObjectInit& each) { return each.transform().entity().activeInHierarchy(); };
  if (!isDrawn(carrier) || (object.GetObjectGroup() && !isDrawn(object))) onSortOutOfView.Push();
  onSort.Push();
}

}  // namespace Vozira
