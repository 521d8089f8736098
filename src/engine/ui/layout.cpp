/*
 * Gathers what an entity's enabled components want along an axis into one demand, and passes
 * requests for a rebuild on to the UI system's queue. Minimum, preferred and flexible are voted on
 * apart, so a component that states just one of them leaves the others to lower priorities.
 */
#include "engine/ui/layout.h"

#include <limits>

#include "engine/scene/entity.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

/// The weightiest view so far on one value.
class Vote {
 public:
  void Cast(Option<float> value, int priority) {
    // Pairs compare by priority first: 50 at priority 2 beats 300 at priority 0. With no votes the
    // result stays 0.
    if (value) _best = std::max(_best, {priority, *value});
  }
  float result() const { return _best.second; }

 private:
  std::pair<int, float> _best{std::numeric_limits<int>::min(), 0};
};

}  // namespace

LayoutDemand MeasureLayout(const Entity& entity, UiAxis axis, AskedLength asked) {
  Vote min, preferred, flexible;
  const auto cast = [&](const LayoutSize& size, int priority) {
    min.Cast(size.min, priority);
    preferred.Cast(size.preferred, priority);
    flexible.Cast(size.flexible, priority);
  };
  for (int i = 0; i < entity.componentCount(); ++i) {
    Component& component = entity.component(i);
    auto* element = component.enabled() ? dynamic_cast<ILayoutElement*>(&component) : nullptr;
    if (element) cast(element->Measure(axis), element->layoutPriority());
  }
  if (const auto* own = entity.GetComponent<RectTransform>(); own && asked == AskedLength::Respect) {
    // The flexible vote of 0 keeps an asked length from growing, unless a `LayoutElement` outvotes
    // it.
    if (const Option<float> length = own->AskedLength(axis)) cast({length, length, 0.f}, kAskedLengthPriority);
  }
  // A minimum of 80 lifts a preferred 50 to 80.
  return {min.result(), std::max(min.result(), preferred.result()), flexible.result()};
}

void MarkLayoutDirty(Entity& entity) { Use<UiSystem>().layouts().Mark(entity); }

void RebuildLayoutNow(Entity& entity) { Use<UiSystem>().layouts().Rebuild(entity); }

}  // namespace Engine
