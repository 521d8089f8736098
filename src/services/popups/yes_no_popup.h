#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/popups/popup_wrapper.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {

/// What a popup that answers yes or no by its buttons is made of. Its timeline brings it in forwards and takes it away
/// backwards; its default answer is no.
struct YesNoPopupParts {
  std::string debugName;
  Handle<SwayTweenManagerV2> showHide;
  std::vector<Handle<UIButton>> no;
  std::vector<Handle<UIButton>> yes;
  std::function<void()> onShow;    ///< Before it comes in.
  std::function<void()> onClose;   ///< Before it goes, for a final close or a temporary one alike.
  std::function<void()> onClosed;  ///< Once it has gone.
};

PopupRef<bool> YesNoPopup(YesNoPopupParts parts);

}  // namespace Brimvale
