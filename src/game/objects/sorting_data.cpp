/*
 * Offers the box's three vectors to the content system and prints them, both under underscored
 * names that differ from the members' own.
 */
#include "game/objects/sorting_data.h"

#include "engine/content/fields.h"

namespace Vozira {

void SortingData::Describe(Fields& fields) {
  fields.Add("_size", size);
  fields.Add("_centerOffset", centerOffset);
  fields.Add("_bottomOffset", bottomOffset);
}

std::string SortingData::ToString() const {
  return FormatText("SortingData(_size: {}, _centerOffset: {}, _bottomOffset: {})", size, centerOffset, bottomOffset);
}

}  // namespace Vozira
