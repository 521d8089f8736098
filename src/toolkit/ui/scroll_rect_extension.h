#pragma once

#include "engine/ui/scroll_view.h"

namespace Quillkit {

/// A scroll view that hands a drag along an axis that it does not scroll to all its ancestors.
class ScrollRectExtension final : public ScrollView {
 public:
  void OnPotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  void InvokeEventInParent(void (IDragHandler::*handler)(const PointerEvent&), const PointerEvent& event) const;

  bool _routeToParent = false;
};

}  // namespace Quillkit
