/*
 * Stacks popups so that a new one hides the current one, which comes back when the new one has its
 * result. `Request` numbers a popup and shows it through `Present`, at once or after the current
 * one has hidden. `OnFinished` takes it off the stack and brings back the one below. `CloseAll`
 * only closes the current popup and records a number, and the others close as they come up.
 */
#include "services/popups/popup_manager.h"

#include "engine/async/task_bridges.h"
#include "engine/content/fields.h"

namespace Brimvale {

void PopupManager::Describe(Fields& fields) {
  fields.Add("_noInternetError", _noInternetError).Required();
  fields.Add("_noAdAvailableError", _noAdAvailableError).Required();
  fields.Add("_background", _background).Required();
}

void PopupManager::OnCreate() {
  InstanceSceneBehaviour::OnCreate();
  _noInternetError->SetActive(false);
  _noAdAvailableError->SetActive(false);
  SetBgActive(false);
}

Task<> PopupManager::ShowPopup(PopupType popupType) {
  const PopupRef<Unit> popup = popupType == PopupType::NoInternet ? NoInternetPopup() : NoAdAvailablePopup();
  ShowPopupNewSystem(popup);
  co_await ToTask(popup->finalResultFuture());
}

Option<Future<>> PopupManager::CloseCurrentPopup() {
  return maybeCurrentPopup().Map([](const Popup& popup) { return popup->CloseWithoutResult(); });
}

void PopupManager::CloseAll() {
  // If requests 1 to 3 have been made, all three are marked here. Request 4 is above the mark and
  // stays open.
  _closedUpTo = _requests;
  if (const Option<Popup> current = maybeCurrentPopup(); current && (*current)->isVisible()) {
    (*current)->CloseWithoutResult();
  }
}

void PopupManager::Request(const Popup& popup, const Future<>& finished) {
  const Pending pending{popup, ++_requests};
  const Option<Popup> current = maybeCurrentPopup();
  if (!current) {
    Log::Debug("PopupManager: Showing popup: " + popup->debugName());
    return Present(pending, finished);
  }
  Log::Debug("PopupManager: Schedule showing popup: " + popup->debugName() +
             ". Now closing: " + (*current)->debugName());
  (*current)->DisableTemporarily().Subscribe([self = Handle(this), pending, finished] {
    // The hide may finish after the manager has gone, hence the test.
    if (self) self->Present(pending, finished);
  });
}

// The popup is on the stack before its result is subscribed to, so that even a result that is
// already there finds it in `OnFinished`.
void PopupManager::Present(const Pending& pending, const Future<>& finished) {
  pending.popup->ShowPopup();
  _pending.push_back(pending);
  _maybeCurrentPopupRx.Set(Some(pending.popup));
  finished.Subscribe([self = Handle(this), shown = pending.popup.get()] {
    if (self) self->OnFinished(shown);
  });
  CloseIfTaken(pending);
}

void PopupManager::CloseIfTaken(const Pending& pending) {
  // Closing a popup that is not visible logs an error, so visibility is tested first.
  if (pending.request <= _closedUpTo && pending.popup->isVisible()) pending.popup->CloseWithoutResult();
}

void PopupManager::OnFinished(const IPopupHandler* popup) {
  const bool wasCurrent = !_pending.empty() && _pending.back().popup.get() == popup;
  std::erase_if(_pending, [&](const Pending& pending) { return pending.popup.get() == popup; });
  // A popup's hide completes before its final result, so one that waited for that hide may already
  // be on top. The finished one then just leaves the list.
  if (!wasCurrent) return;
  if (_pending.empty()) return _maybeCurrentPopupRx.Set(None);

  // A copy, because showing the popup may change `_pending` and leave a reference dangling.
  const Pending previous = _pending.back();
  _maybeCurrentPopupRx.Set(Some(previous.popup));
  // Two popups that waited for the same hide are both on the screen.
  if (!previous.popup->isVisible()) previous.popup->ShowPopup();
  CloseIfTaken(previous);
}

Entity& PopupManager::ParentFor(bool useCameraScreenSpace) const {
  return useCameraScreenSpace && maybeCameraScreenSpaceParent ? maybeCameraScreenSpaceParent->entity() : entity();
}

// Wraps an entity that already stands in the scene, so it is switched on and off and never
// destroyed. Any tap on the background gives the result, and that subscription ends with the
// showing. Closing has nothing to play and completes at once, after which the wrapper calls
// `hideInstantly`.
PopupRef<Unit> PopupManager::SimpleSceneEntityBasedPopup(Handle<Entity> message) {
  const Handle<PopupManager> self = this;
  const auto setVisible = [self, message](bool visible) {
    message->SetActive(visible);
    self->SetBgActive(visible);
  };
  return PopupWrapper<Unit>::Create({
      .debugName = message->name(),
      .hideInstantly = [setVisible] { setVisible(false); },
      .show =
          [self, setVisible](const ITracker& tracker, PopupWrapper<Unit>::OnResult onResult) {
            setVisible(true);
            self->background().onClick().Subscribe(tracker, std::move(onResult));
            return Future<>::CreateCompleted();
          },
      .closeWithResult = [](const Option<Unit>&) { return Future<>::CreateCompleted(); },
  });
}

}  // namespace Brimvale
