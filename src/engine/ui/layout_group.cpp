/*
 * Gives layout groups their shared groundwork: which children take part, how much room the padding
 * leaves, and where aligned content starts.
 */
#include "engine/ui/layout_group.h"

#include "engine/content/fields.h"
#include "engine/ui/layout_element.h"

namespace Engine {

void LayoutGroup::Describe(Fields& fields) {
  UiComponent::Describe(fields);
  fields.Add("padding", _padding);
  fields.Add("alignment", _alignment);
}

std::vector<RectTransform*> LayoutGroup::ArrangedChildren() const {
  std::vector<RectTransform*> arranged;
  for (const Entity* child : entity().children()) {
    auto* rectangle = child->GetComponent<RectTransform>();
    const auto* element = child->GetComponent<LayoutElement>();
    // A disabled `LayoutElement` cannot take its entity out of the layout.
    const bool isLeftOut = element && element->enabled() && element->ignoreLayout();
    if (rectangle && child->activeSelf() && !isLeftOut) arranged.push_back(rectangle);
  }
  return arranged;
}

float LayoutGroup::InnerLength(UiAxis axis) const { return Along(axis, rectTransform().size()) - _padding.Total(axis); }

float LayoutGroup::StartOffset(UiAxis axis, float length) const {
  // With 10 of padding before, 180 of inner length and a share of 0.5, content of 100 starts at
  // 50. Content of 200 starts at 0, inside the padding.
  return _padding.Before(axis) + (InnerLength(axis) - length) * Along(axis, SpareRoomBefore(_alignment));
}

}  // namespace Engine
