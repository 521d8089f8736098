/*
 * Gives two layout components their sizes. The fitter derives one length of its rectangle from its
 * image's sprite, and enabling, resizing, measuring and arranging all lead to UpdateRect. The
 * passthrough keeps nothing: it looks its source child up anew for each question and forwards the
 * answer.
 */
#include "toolkit/ui/layout_helpers.h"

#include "engine/content/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/tween/raised_flag.h"

namespace Quillkit {

void AspectRatioFitterForImage::Describe(Fields& fields) {
  UiComponent::Describe(fields);
  fields.Add("m_AspectMode", m_AspectMode);
}

void AspectRatioFitterForImage::OnEnable() {
  UiComponent::OnEnable();
  UpdateRect();
}

LayoutSize AspectRatioFitterForImage::Measure(UiAxis axis) {
  // Fits first, so that the length reported is the fitted one and not a stale one.
  UpdateRect();
  const float length = Along(axis, rectTransform().size());
  return {.min = length, .preferred = length};
}

void AspectRatioFitterForImage::UpdateRect() {
  if (!isActiveAndEnabled() || _isUpdating) return;
  // Setting a size below can come back through OnResized, and the flag ends that inner call at the
  // check above.
  const RaisedFlag updating(_isUpdating);
  const AssetRef<Sprite>& sprite = entity().RequireComponent<Image>().sprite();
  const float ratio = sprite ? sprite->size().x / sprite->size().y : 1;
  RectTransform& rect = rectTransform();

  if (m_AspectMode == AspectMode::WidthControlsHeight) {
    rect.SetSize(UiAxis::Vertical, rect.size().x / ratio);
  } else if (m_AspectMode == AspectMode::HeightControlsWidth) {
    rect.SetSize(UiAxis::Horizontal, rect.size().y * ratio);
  } else if (m_AspectMode != AspectMode::None) {
    const Vector2 room = rect.parent() ? rect.parent()->size() : Vector2(0);
    // Fitting picks the side that stays inside the parent, enveloping the other. With a room of
    // 200 by 100 and a ratio of 1, fitting keeps the height and gives 100 by 100, a delta of -100
    // across; enveloping keeps the width and gives 200 by 200.
    const bool keepsHeight = (m_AspectMode == AspectMode::FitInParent) == (ratio * room.y < room.x);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta(keepsHeight ? Vector2(ratio * room.y - room.x, 0) : Vector2(0, room.x / ratio - room.y));
  }
}

Entity* LayoutSizePassthrough::source() const {
  for (Entity* child : entity().children()) {
    if (child->GetComponent<ILayoutElement>()) return child;
  }
  return nullptr;
}

LayoutSize LayoutSizePassthrough::Measure(UiAxis axis) {
  return source() ? source()->GetComponent<ILayoutElement>()->Measure(axis) : LayoutSize();
}

int LayoutSizePassthrough::layoutPriority() const {
  return source() ? source()->GetComponent<ILayoutElement>()->layoutPriority() : 0;
}

void LayoutSizePassthrough::Arrange(UiAxis axis) {
  if (const Option<float> length = Measure(axis).preferred) RectTransform::Of(*source()).FitLength(axis, *length);
}

}  // namespace Quillkit
