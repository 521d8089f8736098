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

void PopupManager::Request(const Popup& popup, const Future<>& finished) {
  const Option<Popup> current = maybeCurrentPopup();
  if (!current) {
    Log::Debug("PopupManager: Showing popup: " + popup->debugName());
    return Present(popup, finished);
  }
  Log::Debug("PopupManager: Schedule showing popup: " + popup->debugName() +
             ". Now closing: " + (*current)->debugName());
  (*current)->DisableTemporarily().Subscribe([self = Handle(this), popup, finished] {
    if (self) self->Present(popup, finished);
  });
}

void PopupManager::Present(const Popup& popup, const Future<>& finished) {
  popup->ShowPopup();
  _pending.push_back(popup);
  _maybeCurrentPopupRx.Set(Some(popup));
  finished.Subscribe([self = Handle(this), shown = popup.get()] {
    if (self) self->OnFinished(shown);
  });
}

void PopupManager::OnFinished(const IPopupHandler* popup) {
  const bool wasCurrent = !_pending.empty() && _pending.back().get() == popup;
  std::erase_if(_pending, [&](const Popup& pending) { return pending.get() == popup; });
  if (!wasCurrent) return;
  if (_pending.empty()) return _maybeCurrentPopupRx.Set(None);

  const Popup previous = _pending.back();
  _maybeCurrentPopupRx.Set(Some(previous));
  // Two popups that waited for the same hide are both on the screen.
  if (!previous->isVisible()) previous->ShowPopup();
}

Entity& PopupManager::ParentFor(bool useCameraScreenSpace) const {
  return useCameraScreenSpace && maybeCameraScreenSpaceParent ? maybeCameraScreenSpaceParent->entity() : entity();
}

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
