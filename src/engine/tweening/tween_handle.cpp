/*
 * Forwards the calls on a handle to the `TweenRun` that it shares with its copies. Changes go
 * through `IfActive`, which skips an empty handle or an ended run and returns a handle, so that
 * settings can be chained. `Start` makes a run that plays at once, and `Together` builds on it to
 * drive several runs from one.
 */
#include "engine/tweening/tween_handle.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "engine/tweening/tween_run.h"

namespace Engine {
namespace {

// Takes the handle by value, so that the coroutine's frame keeps the run alive after the awaited
// temporary is gone.
Task<> Own(TweenHandle tween) {
  struct KillIfDropped {
    const TweenHandle& tween;
    ~KillIfDropped() {
      // This runs after a normal finish too. A replayable tween is still active then, and without
      // the check it would be killed instead of resting at its end.
      if (!tween.isComplete()) tween.Kill();
    }
  } guard{tween};
  co_await tween.task();
}

}  // namespace

template <class Action>
TweenHandle TweenHandle::IfActive(Action action) const {
  // A callback may overwrite or destroy this very handle.
  TweenHandle kept = *this;
  if (kept.isActive()) std::invoke(action, *kept._run);
  return kept;
}

TweenHandle TweenHandle::Start(Lifetime& lifetime, float seconds, TweenBegin begin) {
  TweenHandle tween;
  tween._run = std::make_shared<TweenRun>(seconds, std::move(begin));
  // Both calls go through `IfActive` and would do nothing if `_run` were not set first.
  tween.SetLink(lifetime).PlayForwards();
  return tween;
}

TweenHandle TweenHandle::Together(Lifetime& lifetime, const std::vector<TweenHandle>& members) {
  std::vector<std::shared_ptr<TweenRun>> runs;
  float seconds = 0;
  for (const TweenHandle& member : members) {
    // Ended and empty members are left out; if none remain, the group lasts 0 seconds.
    if (!member.isActive()) continue;
    runs.push_back(member._run);
    seconds = std::max(seconds, member._run->totalSeconds());
  }
  // Checked before any member is adopted. An infinite length would also make `share * seconds` NaN
  // at share 0.
  if (seconds == kInfinity) throw ArgumentError("An endless tween cannot join a group.");

  const TweenStep seekAll = [runs, seconds](float share) {
    // Members are sought by time, not by share: in a group of 1 and 3 seconds, a share of 0.5
    // takes both to 1.5 seconds. The group's linear ease keeps that time even.
    for (const auto& run : runs) run->SeekForwards(share * seconds);
  };
  // Each start of the group takes its own copy of the step.
  // NOLINTNEXTLINE(performance-no-automatic-move)
  const TweenHandle group = Start(lifetime, seconds, [seekAll] { return seekAll; }).SetEase(Ease::Linear);
  for (const auto& run : runs) group._run->Adopt(run);
  return group;
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
  return IfActive([&](TweenRun& run) {
    run.settings.ease = ease;
    run.settings.shape = {overshootOrAmplitude, period};
    // Drops an earlier curve, which would otherwise replace the new ease. The overload for curves
    // leaves the ease alone, so a curve has to be set after it.
    run.settings.curve = {};
  });
}

TweenHandle TweenHandle::SetEase(AnimationCurve curve) const {
  return IfActive([&](TweenRun& run) { run.settings.curve = std::move(curve); });
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  // A negative delay counts as none.
  return IfActive([&](TweenRun& run) { run.settings.delay = std::max(seconds, 0.f); });
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  return IfActive([&](TweenRun& run) {
    // A count of 0 still plays once, while negative counts pass through, as `kLoopForever` needs.
    run.settings.loops = count == 0 ? 1 : count;
    run.settings.loopType = type;
  });
}

TweenHandle TweenHandle::SetUnscaled() const {
  return IfActive([](TweenRun& run) { run.settings.isUnscaled = true; });
}

TweenHandle TweenHandle::SetLink(Lifetime& lifetime) const {
  return IfActive([&](TweenRun& run) { run.Link(lifetime); });
}

TweenHandle TweenHandle::SetReplayable() const {
  return IfActive([](TweenRun& run) { run.settings.isReplayable = true; });
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  return IfActive([&](TweenRun& run) { run.onComplete = std::move(callback); });
}

TweenHandle TweenHandle::OnRewind(std::function<void()> callback) const {
  return IfActive([&](TweenRun& run) { run.onRewind = std::move(callback); });
}

bool TweenHandle::isActive() const { return _run && _run->isActive(); }
bool TweenHandle::isPlaying() const { return _run && _run->isPlaying(); }
bool TweenHandle::isComplete() const { return _run && _run->isComplete(); }
bool TweenHandle::isAtStart() const { return _run && _run->isAtStart(); }

void TweenHandle::Kill() const { IfActive(&TweenRun::Kill); }
void TweenHandle::Complete() const { IfActive(&TweenRun::Complete); }
void TweenHandle::PlayForwards() const { IfActive(&TweenRun::PlayForwards); }
void TweenHandle::PlayBackwards() const { IfActive(&TweenRun::PlayBackwards); }
void TweenHandle::Rewind() const { IfActive(&TweenRun::Rewind); }

Task<> TweenHandle::task() const { return _run ? _run->UntilComplete() : Task<>(); }

// Copies the handle into `Own`, which kills the tween if the wait is dropped before completion.
Task<> TweenHandle::operator co_await() && { return Own(*this); }

}  // namespace Engine
