// Components that turn the application's notifications into events, for listeners that are no components.
#pragma once

#include "core/subject.h"
#include "engine/scene/component.h"

namespace Brimvale {

/// Pushes true at a pause, and false when the app resumes.
class OnApplicationPauseForwarder final : public Component {
 public:
  IRxObservable<bool> onApplicationPauseChanged() const { return _onApplicationPauseChanged; }
  void OnPause(bool isPaused) override { _onApplicationPauseChanged.Push(isPaused); }

 private:
  Subject<bool> _onApplicationPauseChanged;
};

/// Pushes whether the app has the focus, when that changes.
class OnApplicationFocusForwarder final : public Component {
 public:
  IRxObservable<bool> onApplicationFocusChanged() const { return _onApplicationFocusChanged; }
  void OnFocus(bool hasFocus) override { _onApplicationFocusChanged.Push(hasFocus); }

 private:
  Subject<bool> _onApplicationFocusChanged;
};

/// Raises an event when the app quits.
class OnApplicationQuitForwarder final : public Component {
 public:
  void OnQuit() override { onApplicationQuit.Raise(); }

  CallbackList<> onApplicationQuit;
};

}  // namespace Brimvale
