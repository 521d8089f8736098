#pragma once

#include "engine/animation/clip_player.h"
#include "engine/async/task.h"
#include "services/contracts/menu_popups.h"
#include "services/popups/popup_wrapper.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {

/// Asks whether the saved house is to be cleared, and answers true only after its cleaning animation.
class ClearSavePopup final : public Component {
 public:
  void Describe(Fields& fields) override;
  PopupRef<bool> ToPopup();

 private:
  using OnResult = PopupWrapper<bool>::OnResult;

  Future<> Show(const ITracker& showing, const OnResult& close);
  Task<> CleanAndConfirm(OnResult close);

  Handle<UIButton> _closeButton;
  Handle<UIButton> _resetButton;
  Handle<UIButton> _background;
  Handle<SwayTweenManagerV2> _tweenShow;
  Handle<ClipPlayer> _cleanAnimation;
  TaskSlot _cleaning;
};

/// Gives a menu the popup.
class ResetDialog final : public Component, public IResetDialog {
 public:
  Future<bool> Ask() override;
};

}  // namespace Brimvale
