/*
 * Holds a camera place as either a side or an exact x, and turns it into text or reads it from
 * content.
 */
#include "game/world/floor_position.h"

#include "core/match.h"
#include "engine/content/fields.h"

namespace Vozira {

Option<FloorPosition::Side> FloorPosition::AsSide() const { return AsCase<Side>(_place); }

Option<float> FloorPosition::AsScrollPosition() const { return AsCase<float>(_place); }

std::string FloorPosition::ToString() const {
  if (const Option<Side> side = AsSide()) return FormatText("FloorPosition(Side, {0})", *side);
  // Neither side nor empty leaves only the float, so this dereference holds.
  return FormatText("FloorPosition(ScrollPosition, {0})", *AsScrollPosition());
}

}  // namespace Vozira

void Engine::FieldReader<Vozira::FloorPosition>::Read(const FieldValue& value, Vozira::FloorPosition& target) {
  using Vozira::FloorPosition;
  // Even 0 and 1 are read as an x, not as sides.
  target = value.isNumber() ? FloorPosition(value.AsFloat()) : FloorPosition(value.As<FloorPosition::Side>());
}
