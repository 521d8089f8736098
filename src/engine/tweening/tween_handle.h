#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/tweening/animation_curve.h"
#include "engine/tweening/ease.h"

namespace Engine {

class TweenRun;

/// Writes the state at an eased share of the way: 0 at the start, 1 at the end, and beyond both for some eases.
using TweenStep = std::function<void(float share)>;
/// Runs once, at a tween's first step, to read where it starts from.
using TweenBegin = std::function<TweenStep()>;

/// What a tween does when a loop is over and another follows.
enum class LoopType { Restart, Yoyo };

inline constexpr int kLoopForever = -1;

/// Refers to a tween, which plays whether or not a handle is kept. Every call is harmless on an empty handle and on a
/// tween that has ended, and works from inside the tween's own callbacks. A setter that throws is logged, and ends it.
class TweenHandle {
 public:
  TweenHandle() = default;

  /// The general form behind those of tween.h. Nothing runs inside the call, even for a duration of zero.
  static TweenHandle Start(Lifetime& lifetime, float seconds, TweenBegin begin);
  /// Makes one tween of several that have not stepped yet. They run side by side, and it completes with the longest.
  static TweenHandle Together(Lifetime& lifetime, const std::vector<TweenHandle>& members);

  // Settings, for right after the start call.

  TweenHandle SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0) const;
  TweenHandle SetEase(AnimationCurve curve) const;
  TweenHandle SetDelay(float seconds) const;
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
  /// It ignores the time scale.
  TweenHandle SetUnscaled() const;
  /// It ends with this lifetime too.
  TweenHandle SetLink(Lifetime& lifetime) const;
  /// It rests at either end, to be played again, until it is killed.
  TweenHandle SetReplayable() const;

  // Each replaces the callback set before; null clears it.

  TweenHandle OnComplete(std::function<void()> callback) const;
  /// For when it is back at its start.
  TweenHandle OnRewind(std::function<void()> callback) const;

  /// Neither killed nor, unless replayable, complete.
  bool isActive() const;
  bool isPlaying() const;
  bool isComplete() const;
  bool isAtStart() const;

  /// Ends it where it is, without the completion.
  void Kill() const;
  /// Lets a tracker end it.
  void Dispose() const { Kill(); }
  /// Writes the end value and then runs the completion. From inside its own setter, as soon as that has returned.
  void Complete() const;

  // Playing towards the end at which it already is arrives, with the callback, at the next step.

  void PlayForwards() const;
  void PlayBackwards() const;
  /// Jumps to the start and rests there.
  void Rewind() const;

  /// Finishes after the completion callback. If the tween is killed first, it fails with TaskCancelled.
  Task<> task() const;
  /// Awaiting a handle that is kept only watches the tween.
  Task<> operator co_await() const& { return task(); }
  /// Awaiting a temporary owns the tween: when the waiting task is dropped, it is killed.
  Task<> operator co_await() &&;

  bool operator==(const TweenHandle&) const = default;

 private:
  template <class Action>
  TweenHandle IfActive(Action action) const;

  std::shared_ptr<TweenRun> _run;
};

}  // namespace Engine
