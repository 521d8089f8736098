/*
 * Moves tweens through time and settles how each one finishes. Playing puts a tween on the
 * system's list; each frame its position advances, the eased share of the way goes to its step,
 * and arrival runs the callbacks and resolves the task. Steps and callbacks may call back into the
 * same tween, so its state is compared before and after a step, and functions are moved or copied
 * out before they run. Once a tween has ended, it stays ended.
 */
#include "engine/tweening/tween_run.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log.h"
#include "engine/scene/game_time.h"
#include "engine/scene/system.h"

namespace Engine {
namespace {

/// Twelve sixtieths of a second can add up to a hair less than 0.2, which must not cost a thirteenth frame.
constexpr double kTimeTolerance = 1e-5;

/// Takes a copy, since the callback may replace itself.
void Call(std::function<void()> callback) {  // NOLINT(performance-unnecessary-value-param)
  if (callback) Log::Guard(callback);
}

}  // namespace

/// Advances the tweens that play, in the order in which they started.
class TweenSystem final : public System {
 public:
  TweenSystem() { RunAt(Phase::Tweens); }

  // The flag keeps a tween from being listed twice, which would advance it twice a frame. One that
  // is replayed by its own callback is still listed and simply stays.
  void Add(TweenRun& run) {
    if (!std::exchange(run._isListed, true)) _playing.push_back(run.shared_from_this());
  }

  void Run(Phase) override {
    // One that a callback starts waits for the next frame.
    for (std::size_t i = 0, count = _playing.size(); i < count; ++i) {
      // Looked up by index on each turn, since a callback may add a tween and so reallocate the
      // vector.
      TweenRun& run = *_playing[i];
      // An adopted tween stays listed while it plays, but its owner's steps move it.
      if (!run._isAdopted) run.Advance(run.settings.isUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    for (const auto& run : _playing) run->_isListed = run->isPlaying();
    std::erase_if(_playing, [](const auto& run) { return !run->_isListed; });
  }

 private:
  std::vector<std::shared_ptr<TweenRun>> _playing;
};

TweenRun::TweenRun(float seconds, TweenBegin begin)
    : settings{.seconds = seconds > 0 ? seconds : 0}, _begin(std::move(begin)) {}

// With a delay of 0.5 and three loops of 2 seconds this is 6.5.
float TweenRun::totalSeconds() const {
  return settings.loops < 0 ? kInfinity : settings.delay + settings.seconds * static_cast<float>(settings.loops);
}

void TweenRun::Link(Lifetime& lifetime) {
  if (isActive()) lifetime.Bind(_ties.emplace_back(*this));
}

// A member given to an ended tween is killed at once, since nothing would ever move it.
void TweenRun::Adopt(std::shared_ptr<TweenRun> member) {
  if (!isActive()) return member->Kill();
  member->_isAdopted = true;
  _members.push_back(std::move(member));
}

// Waiters share one completion. Waiting on a tween that was killed gives a cancelled task, not one
// that never ends.
Task<> TweenRun::UntilComplete() {
  if (_isComplete) return {};
  if (!_completion) _completion.emplace();
  if (!isActive()) _completion->TrySetCancelled();
  return _completion->task();
}

void TweenRun::Play(State direction) {
  if (!isActive()) return;
  _state = direction;
  _isComplete = false;
  Use<TweenSystem>().Add(*this);
}

void TweenRun::Rewind() {
  if (!isActive()) return;
  // Nothing has moved yet, so neither the step nor `onRewind` runs.
  if (isAtStart()) {
    _state = State::Paused;
  } else {
    // The direction matters to Share: at position 0 a tween of no length would count as finished
    // if it ran forwards.
    _state = State::Backwards;
    SeekBackwards(0);
  }
}

void TweenRun::Kill() {
  // A completion requested during the current step wins over a later kill.
  if (!_completesAfterShowing) End();
}

void TweenRun::Complete() {
  if (!isActive() || _isComplete) return;
  if (_isShowing) {
    // The setter that is running would write over the last value.
    _completesAfterShowing = true;
    return;
  }
  // An endless tween has no end to seek, so it gets one loop and finishes at the end of that.
  if (settings.loops < 0) settings.loops = 1;
  _state = State::Forwards;
  SeekForwards(totalSeconds());
}

void TweenRun::Advance(float seconds) {
  if (_state == State::Forwards) {
    SeekForwards(_position + seconds);
  } else if (_state == State::Backwards) {
    SeekBackwards(_position - seconds);
  }
}

void TweenRun::SeekForwards(double position) {
  if (_state != State::Forwards) return;
  const bool arrives = position + kTimeTolerance >= totalSeconds();
  // Arrival snaps to the exact total, which Share needs to recognise the end.
  _position = arrives ? totalSeconds() : position;
  // During the delay nothing is shown, so `_begin` has not run either and reads its start values
  // only afterwards.
  if (_position < settings.delay || !Show()) return;

  const bool wasAskedToComplete = std::exchange(_completesAfterShowing, false);
  if (arrives) {
    Finish();
  } else if (wasAskedToComplete) {
    Complete();
  }
}

void TweenRun::SeekBackwards(double position) {
  // The delay is not played in reverse: reaching its end counts as arriving, and the position
  // drops to 0.
  const bool arrives = position - kTimeTolerance <= settings.delay;
  _position = arrives ? 0 : position;
  _isComplete = false;
  // Without a step nothing was ever shown, so there is nothing to put back.
  if (_step && !Show()) return;

  if (std::exchange(_completesAfterShowing, false)) {
    Complete();
  } else if (arrives) {
    _state = State::Paused;
    Call(onRewind);
  }
}

// The first call runs `_begin` to obtain the step, and later calls reuse that step. A failure in
// either ends the tween. A nested call does nothing and reports success.
bool TweenRun::Show() {
  if (_isShowing) return true;
  const State before = _state;
  // Taken out for the call, so that a setter which ends the tween does not destroy itself.
  TweenBegin begin = std::exchange(_begin, nullptr);
  TweenStep step = std::exchange(_step, nullptr);
  _isShowing = true;
  const bool succeeded = Log::Guard([&] {
    if (begin) step = begin();
    if (isActive()) step(Share());
  });
  _isShowing = false;

  if (!succeeded) End();
  if (isActive()) _step = std::move(step);
  return _state == before;
}

float TweenRun::Share() const {
  const bool isAtEnd = _position >= totalSeconds() && _state == State::Forwards;
  double loop = std::max(settings.loops - 1, 0);
  double progress = isAtEnd ? 1 : 0;
  if (!isAtEnd) {
    const double elapsed = std::max(_position - settings.delay, 0.0);
    const double loopsDone = settings.seconds > 0 ? elapsed / settings.seconds : 0;
    // A boundary belongs to the loop that ends there: 4 seconds into loops of 2 gives loop 1 at
    // progress 1, not loop 2 at 0. At 2.5 seconds it is loop 1 at 0.25, which Yoyo turns into
    // 0.75.
    loop = std::max(std::ceil(loopsDone) - 1, 0.0);
    progress = loopsDone - loop;
  }
  if (settings.loopType == LoopType::Yoyo && std::fmod(loop, 2) == 1) progress = 1 - progress;

  const auto time = static_cast<float>(progress);
  return settings.curve.keys.empty() ? Eased(settings.ease, time, settings.shape) : settings.curve.Evaluate(time);
}

void TweenRun::Finish() {
  _isComplete = true;
  _state = State::Paused;
  // Taken out before End, which would cancel it. The callback is copied because End clears that
  // too.
  const auto completion = std::exchange(_completion, std::nullopt);
  std::function<void()> callback = onComplete;
  if (!settings.isReplayable) End();
  Call(std::move(callback));
  if (completion) completion->TrySetResult();
}

void TweenRun::End() {
  if (std::exchange(_state, State::Ended) == State::Ended) return;
  // The ties are unlinked but not erased: one of them may be the caller, through OnLifetimeEnded.
  for (Tie& tie : _ties) tie.Unlink();
  for (const auto& member : std::exchange(_members, {})) member->Kill();
  if (_completion) _completion->TrySetCancelled();
  // They may hold handles to this tween.
  _begin = nullptr;
  _step = nullptr;
  onComplete = onRewind = nullptr;
}

}  // namespace Engine
