// For the bodies of this folder only: gameplay holds a TweenHandle.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "engine/async/completion_source.h"
#include "engine/scene/lifetime.h"
#include "engine/tweening/tween_handle.h"

namespace Engine {

/// The state of one tween. Whoever calls it must hold a share of it, since any callback may end it.
class TweenRun : public std::enable_shared_from_this<TweenRun> {
 public:
  /// What may be chosen between the start call and the first step.
  struct Settings {
    float seconds = 0;  ///< Of one loop.
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    EaseShape shape;
    AnimationCurve curve;  ///< Replaces the ease if it has keys.
    bool isUnscaled = false;
    bool isReplayable = false;
  };

  TweenRun(float seconds, TweenBegin begin);

  bool isActive() const { return _state != State::Ended; }
  bool isPlaying() const { return _state == State::Forwards || _state == State::Backwards; }
  bool isComplete() const { return _isComplete; }
  bool isAtStart() const { return _position == 0 && !_isComplete; }
  /// The delay and all loops; infinite for an endless tween.
  float totalSeconds() const;

  void Link(Lifetime& lifetime);
  /// From now on only this tween's own steps move `member`, and it ends no later than this one.
  void Adopt(std::shared_ptr<TweenRun> member);
  Task<> UntilComplete();

  void PlayForwards() { Play(State::Forwards); }
  void PlayBackwards() { Play(State::Backwards); }
  void Rewind();
  void Kill();
  void Complete();
  /// Shows the state at `position` seconds, and completes at the end.
  void SeekForwards(double position);

  Settings settings;
  std::function<void()> onComplete;
  std::function<void()> onRewind;

 private:
  friend class TweenSystem;

  enum class State { Paused, Forwards, Backwards, Ended };

  /// Ends the tween with one lifetime.
  struct Tie final : LifetimeBound {
    explicit Tie(TweenRun& run) : run(run) {}
    void OnLifetimeEnded() override { run.shared_from_this()->End(); }
    TweenRun& run;
  };

  void Play(State direction);
  void Advance(float seconds);
  void SeekBackwards(double position);
  /// False when a callback has taken the tween elsewhere meanwhile.
  bool Show();
  float Share() const;
  void Finish();
  void End();

  State _state = State::Paused;
  double _position = 0;  ///< Seconds from the start, delay included.
  TweenBegin _begin;
  TweenStep _step;
  std::list<Tie> _ties;
  std::vector<std::shared_ptr<TweenRun>> _members;
  std::optional<CompletionSource<>> _completion;
  bool _isComplete = false;
  bool _isListed = false;  ///< In the system's list.
  bool _isAdopted = false;
  bool _isShowing = false;
  bool _completesAfterShowing = false;
};

}  // namespace Engine
