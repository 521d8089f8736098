/*
 * Lets components join and leave even while their hooks run: leaving blanks a slot so that no
 * index shifts, and the next Run closes the gaps first.
 */
#include "engine/scene/update_list.h"

#include <utility>

#include "core/log.h"

namespace Engine {

void UpdateList::SetMember(Component& component, bool isMember) {
  int& place = component._updatePlaces[_id];
  if (isMember == (place >= 0)) return;
  if (isMember) {
    place = static_cast<int>(_members.size());
    _members.push_back(&component);
  } else {
    _members[std::exchange(place, -1)] = nullptr;
    _hasGaps = true;
  }
}

void UpdateList::Run() {
  if (std::exchange(_hasGaps, false)) CloseGaps();
  // The count is fixed before the first hook, and indexing still works if a joining component
  // makes the vector reallocate.
  for (std::size_t i = 0, count = _members.size(); i < count; ++i) {
    if (Component* component = _members[i]) Log::Guard([&] { (component->*_hook)(); });
  }
}

void UpdateList::CloseGaps() {
  std::erase(_members, nullptr);
  int place = 0;
  for (Component* component : _members) component->_updatePlaces[_id] = place++;
}

}  // namespace Engine
