/*
 * Decides once per drag, from the delta at its beginning, whether this view or its ancestors get
 * it. OnDrag and OnEndDrag follow that choice, and the end clears it.
 */
#include "toolkit/ui/scroll_rect_extension.h"

namespace Quillkit {

void ScrollRectExtension::InvokeEventInParent(void (IDragHandler::*handler)(const PointerEvent&),
                                              const PointerEvent& event) const {
  if (!entity().parent()) return;
  for (IDragHandler* above : entity().parent()->GetComponentsInParent<IDragHandler>()) (above->*handler)(event);
}

void ScrollRectExtension::OnPotentialDrag(const PointerEvent& event) {
  // Both sides hear of a potential drag, since its direction is judged only in OnBeginDrag.
  InvokeEventInParent(&IDragHandler::OnPotentialDrag, event);
  ScrollView::OnPotentialDrag(event);
}

void ScrollRectExtension::OnBeginDrag(const PointerEvent& event) {
  const Vector2 reach = glm::abs(event.delta);
  // In a view that scrolls only vertically, a delta of (10, 3) goes to the ancestors; equal
  // reaches stay here.
  _routeToParent = (!horizontal() && reach.x > reach.y) || (!vertical() && reach.x < reach.y);
  _routeToParent ? InvokeEventInParent(&IDragHandler::OnBeginDrag, event) : ScrollView::OnBeginDrag(event);
}

void ScrollRectExtension::OnDrag(const PointerEvent& event) {
  _routeToParent ? InvokeEventInParent(&IDragHandler::OnDrag, event) : ScrollView::OnDrag(event);
}

void ScrollRectExtension::OnEndDrag(const PointerEvent& event) {
  _routeToParent ? InvokeEventInParent(&IDragHandler::OnEndDrag, event) : ScrollView::OnEndDrag(event);
  _routeToParent = false;
}

}  // namespace Quillkit
