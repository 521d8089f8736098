#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/content/template.h"
#include "reactive/rx_ref.h"
#include "services/assets/resources.h"
#include "services/popups/popup_wrapper.h"
#include "toolkit/components/instance_scene_behaviour.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {

/// Keeps at most one popup current. A new one hides the current one, which returns when the new one has its result.
class PopupManager final : public InstanceSceneBehaviour<PopupManager> {
 public:
  enum class PopupType { NoInternet, NoAdAvailable };
  using Popup = std::shared_ptr<IPopupHandler>;

  void Describe(Fields& fields) override;
  void OnCreate() override;

  IRxVal<Option<Popup>> maybeCurrentPopupRx() const { return _maybeCurrentPopupRx; }
  Option<Popup> maybeCurrentPopup() const { return _maybeCurrentPopupRx.value(); }
  UIButton& background() const { return *_background; }
  void SetBgActive(bool value) { _background->entity().SetActive(value); }
  PopupRef<Unit> NoInternetPopup() { return SimpleSceneEntityBasedPopup(*_noInternetError); }
  PopupRef<Unit> NoAdAvailablePopup() { return SimpleSceneEntityBasedPopup(*_noAdAvailableError); }

  template <class T>
  void ShowPopupNewSystem(const PopupRef<T>& newPopup) {
    Request(newPopup, newPopup->finalResultFuture().DiscardValue());
  }

  /// Shows the popup that `createInstance` makes of a new instance's C, and destroys the instance after its result.
  template <class R, class C>
  Future<R> ShowPopupNewSystemInstantiate(const Template& popupTemplate,
                                          const std::function<PopupRef<R>(C&)>& createInstance,
                                          bool useCameraScreenSpace = false) {
    const Handle<Entity> instance = popupTemplate.Instantiate(ParentFor(useCameraScreenSpace));
    const PopupRef<R> popup = createInstance(instance->RequireComponent<C>());
    ShowPopupNewSystem(popup);
    popup->finalResultFuture().Subscribe([instance] {
      if (instance) instance->Destroy();
    });
    return popup->finalResultFuture();
  }

  template <class R, class C>
  Future<R> ShowPopupNewSystemInstantiate(const std::string& templateNameInResources,
                                          const std::function<PopupRef<R>(C&)>& createInstance,
                                          bool useCameraScreenSpace = false) {
    if (const auto found = LoadResource<Template>(templateNameInResources)) {
      return ShowPopupNewSystemInstantiate(*found, createInstance, useCameraScreenSpace);
    }
    Log::Error("Template not found in resources: " + templateNameInResources);
    return Future<R>::CreateCompleted();
  }

  /// Shows a built-in message until it is tapped away.
  Task<> ShowPopup(PopupType popupType);
  /// None when no popup is current.
  Option<Future<>> CloseCurrentPopup();
  /// Closes, each with its default result, every popup requested until now: the current one, those it hides and those
  /// still waiting for a hide, each as it comes up. What owns the screen below them calls it when it goes.
  void CloseAll();

  Handle<Transform> maybeCameraScreenSpaceParent;

 private:
  /// A popup with the number of its request.
  struct Pending {
    Popup popup;
    std::uint64_t request = 0;
  };

  void Request(const Popup& popup, const Future<>& finished);
  void Present(const Pending& pending, const Future<>& finished);
  void OnFinished(const IPopupHandler* popup);
  /// Closes it once it is up, if `CloseAll` has taken it.
  void CloseIfTaken(const Pending& pending);
  Entity& ParentFor(bool useCameraScreenSpace) const;
  PopupRef<Unit> SimpleSceneEntityBasedPopup(Handle<Entity> message);

  Handle<Entity> _noInternetError;
  Handle<Entity> _noAdAvailableError;
  Handle<UIButton> _background;
  std::vector<Pending> _pending;  ///< Shown and still without a result. The last is the current one.
  std::uint64_t _requests = 0;
  std::uint64_t _closedUpTo = 0;  ///< Requests up to this number close as they come up.
  RxRef<Option<Popup>> _maybeCurrentPopupRx{None};
};

}  // namespace Brimvale
