/*
 * Lays children out in a row or a column. `Measure` reports the children's joint demand plus
 * padding, and `Arrange` takes its own way for each axis: along the line the children share the
 * room, across it each is sized by itself. Demands are measured afresh each time, so nothing is
 * carried over from `Measure`.
 */
#include "engine/ui/line_layout.h"

#include "engine/content/fields.h"

namespace Engine {
namespace {

std::vector<LayoutDemand> DemandsOf(const std::vector<RectTransform*>& children, UiAxis axis) {
  std::vector<LayoutDemand> demands;
  demands.reserve(children.size());
  for (const RectTransform* child : children) demands.push_back(MeasureLayout(child->entity(), axis));
  return demands;
}

}  // namespace

void LineLayout::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  fields.Add("spacing", _spacing);
  fields.Add("stretch", _stretch);
}

LayoutDemand LineLayout::Combine(const std::vector<LayoutDemand>& children, UiAxis axis) const {
  const bool isAlong = axis == _direction;
  // Along the line demands add up; across it the largest counts.
  const auto join = [isAlong](float total, float one) { return isAlong ? total + one : std::max(total, one); };
  // Three children with a spacing of 10 have gaps of 20. Without the check for none, the unsigned
  // size less one would wrap around.
  const float gaps = isAlong && !children.empty() ? _spacing * (children.size() - 1) : 0;
  LayoutDemand total{gaps, gaps};
  for (const LayoutDemand& child : children) {
    total = {join(total.min, child.min), join(total.preferred, child.preferred), join(total.flexible, child.flexible)};
  }
  return total;
}

LayoutSize LineLayout::Measure(UiAxis axis) {
  const LayoutDemand total = Combine(DemandsOf(ArrangedChildren(), axis), axis);
  return {total.min + padding().Total(axis), total.preferred + padding().Total(axis), total.flexible};
}

void LineLayout::Arrange(UiAxis axis) {
  axis == _direction ? ArrangeAlong(ArrangedChildren()) : ArrangeAcross(ArrangedChildren(), axis);
}

void LineLayout::ArrangeAlong(const std::vector<RectTransform*>& children) const {
  const std::vector<LayoutDemand> demands = DemandsOf(children, _direction);
  const LayoutDemand total = Combine(demands, _direction);
  const float room = InnerLength(_direction);
  // With a total minimum of 100, a preferred 200 and a room of 150 this is 0.5, so each child gets
  // halfway from its minimum to what it prefers.
  const float towardsPreferred = InverseLerp(total.min, total.preferred, room);
  // A room of 260 over a preferred 200 leaves 60; flexible shares of 1 and 2 then add 20 and 40.
  const float perShare = total.flexible > 0 ? std::max(room - total.preferred, 0.f) / total.flexible : 0;

  // Both totals contain the same gaps, so these come through the `Lerp` whole and `used` matches
  // what the loop places.
  const float used = Lerp(total.min, total.preferred, towardsPreferred) + perShare * total.flexible;
  float inset = StartOffset(_direction, used);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const float length = Lerp(demands[i].min, demands[i].preferred, towardsPreferred) + perShare * demands[i].flexible;
    children[i]->FitInParent(_direction, inset, length);
    inset += length + _spacing;
  }
}

void LineLayout::ArrangeAcross(const std::vector<RectTransform*>& children, UiAxis axis) const {
  for (RectTransform* child : children) {
    const LayoutDemand demand = MeasureLayout(child->entity(), axis);
    const bool fills = demand.flexible > 0 || (_stretch && !child->AskedLength(axis));
    // In a breadth of 100, a child that prefers 60 gets 60, or 100 if it fills. One whose minimum
    // is 120 gets 120 and sticks out.
    const float length = Clamp(InnerLength(axis), demand.min, fills ? kInfinity : demand.preferred);
    child->FitInParent(axis, StartOffset(axis, length), length);
  }
}

}  // namespace Engine
