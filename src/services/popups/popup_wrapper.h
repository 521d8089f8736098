#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/future.h"
#include "reactive/tracker.h"

namespace Brimvale {

/// A popup as the manager sees it.
class IPopupHandler {
 public:
  virtual ~IPopupHandler() = default;

  virtual const std::string& debugName() const = 0;
  /// Closes with the default result. Like the next, it completes when the popup is gone from the screen.
  virtual Future<> CloseWithoutResult() = 0;
  /// Hides it and leaves its result pending.
  virtual Future<> DisableTemporarily() = 0;
  virtual void ShowPopup() = 0;
  virtual bool isVisible() const = 0;
};

/// Takes a popup with a result of type T through its showings. While it is visible it keeps itself alive.
template <class T>
class PopupWrapper final : public IPopupHandler, public std::enable_shared_from_this<PopupWrapper<T>> {
 public:
  using OnResult = std::function<void(T)>;

  /// What a popup says of itself.
  struct Parts {
    std::string debugName;
    std::function<void()> hideInstantly;
    /// Wires the controls on the tracker, which ends with this showing. Completes when the popup is in place.
    std::function<Future<>(const ITracker&, OnResult)> show;
    /// Plays the closing; for None it is only a temporary one.
    std::function<Future<>(const Option<T>&)> closeWithResult;
    T defaultResult{};
  };

  static std::shared_ptr<PopupWrapper> Create(Parts parts) {
    return std::shared_ptr<PopupWrapper>(new PopupWrapper(std::move(parts)));
  }

  /// Completed by the first close that carries a result.
  Future<T> finalResultFuture() const { return _finalResult.future(); }

  const std::string& debugName() const override { return _parts.debugName; }
  Future<> CloseWithoutResult() override { return Close(Some(_parts.defaultResult)); }
  Future<> DisableTemporarily() override { return Close(None); }
  bool isVisible() const override { return _visible != nullptr; }

  void ShowPopup() override {
    if (_visible) return Log::Error("Tried to open same popup twice! " + ShortTypeName(typeid(*this)));
    const auto self = this->shared_from_this();
    const auto visible = _visible = std::make_shared<VisibleInstance>();
    visible->onAppTracker = AppTracker().Track(visible->tracker);
    visible->tracker.Track([self] {});

    _parts.hideInstantly();
    const Future<> shown = _parts.show(visible->tracker, [closeInvoked = visible->closeInvoked](T result) {
      closeInvoked.TryComplete(Some(std::move(result)));
    });
    Then(shown, [this] {
      Then(_visible->closeInvoked.future(), [this](const Option<T>& result) {
        Then(_parts.closeWithResult(result), [this, result] { EndShowing(result); });
      });
    });
  }

 private:
  /// One showing, until its close has ended.
  struct VisibleInstance {
    DisposableTracker tracker;
    Subscription onAppTracker;
    Promise<Option<T>> closeInvoked;
    Promise<> closeFinished;
  };

  explicit PopupWrapper(Parts parts) : _parts(std::move(parts)) {}

  /// Waits for as long as this showing lasts.
  template <class U, class Fn>
  void Then(const Future<U>& future, Fn action) {
    const DisposableTracker tracker = _visible->tracker;
    const Disposable waiting = future.Subscribe(std::move(action));
    if (!future.isCompleted()) tracker.Track(waiting);
  }

  /// The first request wins, and waits until the popup is in place.
  Future<> Close(Option<T> result) {
    const auto visible = _visible;
    if (!visible) {
      Log::Error("Tried to close popup that is not visible! " + ShortTypeName(typeid(*this)));
      return Future<>::CreateCompleted();
    }
    visible->closeInvoked.TryComplete(std::move(result));
    return visible->closeFinished.future();
  }

  void EndShowing(const Option<T>& result) {
    const auto self = this->shared_from_this();
    const auto ended = std::exchange(_visible, nullptr);
    ended->tracker.Dispose();
    AppTracker().Untrack(ended->onAppTracker);
    _parts.hideInstantly();
    ended->closeFinished.Complete();
    if (result) _finalResult.TryComplete(*result);
  }

  Parts _parts;
  Promise<T> _finalResult;
  std::shared_ptr<VisibleInstance> _visible;
};

template <class T>
using PopupRef = std::shared_ptr<PopupWrapper<T>>;

}  // namespace Brimvale
