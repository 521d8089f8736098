/*
 * Lets an entity state its own layout sizes, or fit its rectangle to what its components want.
 * Setters only store a value and ask for a rebuild; the fitter acts when the layout pass calls
 * `Arrange`.
 */
#include "engine/ui/layout_element.h"

#include "engine/content/fields.h"

namespace Engine {

void LayoutElement::Describe(Fields& fields) {
  UiComponent::Describe(fields);
  fields.Add("minWidth", _width.min);
  fields.Add("minHeight", _height.min);
  fields.Add("preferredWidth", _width.preferred);
  fields.Add("preferredHeight", _height.preferred);
  fields.Add("flexibleWidth", _width.flexible);
  fields.Add("flexibleHeight", _height.flexible);
  fields.Add("ignoreLayout", _ignoreLayout);
}

void LayoutElement::Set(Option<float>& field, Option<float> value) {
  // The exchange stores the value and returns the old one, so setting an equal value costs no
  // rebuild.
  if (std::exchange(field, value) != value) InvalidateLayout();
}

void SizeFitter::Describe(Fields& fields) {
  UiComponent::Describe(fields);
  fields.Add("width", _width);
  fields.Add("height", _height);
}

void SizeFitter::Arrange(UiAxis axis) {
  const FitMode mode = axis == UiAxis::Horizontal ? _width : _height;
  if (mode == FitMode::None) return;
  // The fit follows the content, not the length the rectangle was given.
  const LayoutDemand demand = MeasureLayout(entity(), axis, AskedLength::Ignore);
  rectTransform().FitLength(axis, mode == FitMode::Min ? demand.min : demand.preferred);
}

}  // namespace Engine
