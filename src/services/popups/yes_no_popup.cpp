/*
 * Builds a yes-or-no popup out of a set of buttons, a timeline and optional hooks, by filling in
 * the callbacks that PopupWrapper runs to show, close and hide it.
 */
#include "services/popups/yes_no_popup.h"

#include <memory>

#include "toolkit/tween/tween_manager.h"

namespace Brimvale {

PopupRef<bool> YesNoPopup(YesNoPopupParts parts) {
  // All the callbacks share this one copy, so the parts live as long as the last callback that
  // holds them.
  const auto popup = std::make_shared<const YesNoPopupParts>(std::move(parts));
  return PopupWrapper<bool>::Create({
      .debugName = popup->debugName,
      .hideInstantly = [popup] { popup->showHide->manager().stopAndResetToStart(); },
      .show =
          [popup](const ITracker& showing, const PopupWrapper<bool>::OnResult& close) {
            for (const bool answer : {false, true}) {
              for (const Handle<UIButton>& button : answer ? popup->yes : popup->no) {
                // Tied to `showing`, so that a later showing does not find this one's handlers
                // still on the buttons.
                button->Apply(UIButton::Data::OnClick([close, answer] { close(answer); }), showing);
              }
            }
            if (popup->onShow) popup->onShow();
            return PlayToEnd(popup->showHide->manager());
          },
      .closeWithResult =
          [popup](const Option<bool>&) {
            if (popup->onClose) popup->onClose();
            Future<> closed = PlayToEnd(popup->showHide->manager(), false);
            if (popup->onClosed) closed.Subscribe(popup->onClosed);
            return closed;
          },
      .defaultResult = false,
  });
}

}  // namespace Brimvale
