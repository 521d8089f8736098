/*
 * Shows a question with a reset button and two ways to cancel, and answers with a bool.
 * PopupWrapper drives it through the callbacks of ToPopup: Show wires the buttons and plays the
 * tween forwards, and closing plays it backwards. The code here clears no save; it only reports
 * the choice to whoever asked.
 */
#include "services/parents/clear_save_popup.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "services/popups/popup_manager.h"

namespace Brimvale {

void ClearSavePopup::Describe(Fields& fields) {
  fields.Add("_closeButton", _closeButton).Required();
  fields.Add("_resetButton", _resetButton).Required();
  fields.Add("_background", _background).Required();
  fields.Add("_tweenShow", _tweenShow).Required();
  fields.Add("_cleanAnimation", _cleanAnimation).Required();
}

PopupRef<bool> ClearSavePopup::ToPopup() {
  const Handle self(this);
  return PopupWrapper<bool>::Create({
      .debugName = "ClearSavePopup",
      .hideInstantly = [self] { self->_tweenShow->manager().stopAndResetToStart(); },
      .show = [self](const ITracker& showing, const OnResult& close) { return self->Show(showing, close); },
      .closeWithResult = [self](const Option<bool>&) { return PlayToEnd(self->_tweenShow->manager(), false); },
      .defaultResult = false,
  });
}

Future<> ClearSavePopup::Show(const ITracker& showing, const OnResult& close) {
  const auto cancel = UIButton::Data::OnClick([close] { close(false); });
  // Captures a copy of `close`, because the click comes after Show has returned and its reference
  // parameters may have ended.
  const auto confirm = UIButton::Data::OnClick(
      [self = Handle(this), close] { self->_cleaning.Start(self->lifetime(), self->CleanAndConfirm(close)); });
  // The close button and the background share one action, so a tap beside the dialog counts as a
  // no.
  _closeButton->Apply(cancel, showing);
  _background->Apply(cancel, showing);
  _resetButton->Apply(confirm, showing);
  return PlayToEnd(_tweenShow->manager());
}

// Takes `close` by value, so that the coroutine owns it across its waits.
Task<> ClearSavePopup::CleanAndConfirm(OnResult close) {
  _cleanAnimation->Play();
  while (_cleanAnimation->isPlaying()) co_await Yield();
  // Reached only when the animation has stopped, so the caller acts on the yes after the cleaning
  // has been seen.
  close(true);
}

// Needs a running PopupManager, whose handle is used directly.
Future<bool> ResetDialog::Ask() {
  return PopupManager::Instance()->ShowPopupNewSystemInstantiate<bool, ClearSavePopup>(
      "ClearSavePopup", &ClearSavePopup::ToPopup, /*useCameraScreenSpace=*/true);
}

}  // namespace Brimvale
