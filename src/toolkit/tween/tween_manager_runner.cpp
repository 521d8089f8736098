#include "toolkit/tween/tween_manager_runner.h"

#include <algorithm>

#include "core/log.h"
#include "engine/scene/runtime.h"

namespace Quillkit {
namespace {

template <class List, class Item>
void AddOnce(List& list, const Item& item) {
  if (std::ranges::find(list, item) == list.end()) list.push_back(item);
}

/// Whether the frame is in the part where this group runs, so that it might be drawn before the group runs again.
bool IsPhaseOf(TweenTime time) {
  const Phase phase = Runtime::Current().phase();
  if (time == TweenTime::OnFixedUpdate) return phase == Phase::PhysicsStep;
  const bool isLateGroup = time == TweenTime::OnLateUpdate || time == TweenTime::OnLateUpdateUnscaled;
  return phase != Phase::PhysicsStep && isLateGroup == (phase == Phase::LateUpdate);
}

}  // namespace

TweenManagerRunner::TweenManagerRunner() {
  for (const Phase phase : {Phase::PhysicsStep, Phase::Tweens, Phase::LateUpdate}) RunAt(phase);
}

// A copy, since the manager may be one of those in the lists that this changes.
void TweenManagerRunner::add(std::shared_ptr<TweenManager> manager) {  // NOLINT(performance-unnecessary-value-param)
  try {
    if (IsPhaseOf(manager->time())) manager->timeline().applyStateAt(manager->timeline().timePassed());
  } catch (const std::exception& failure) {
    Log::Error(FormatText("Error trying to apply state at {0}\n{1}", manager->context(), failure));
    manager->stop();
    manager->EndWaits();
    return;
  }
  Tweens& set = lookupSet(manager->time());
  if (!set.running) {
    AddOnce(set.current, manager);
  } else if (!std::erase(set.toRemove, manager)) {
    AddOnce(set.toAdd, manager);
  }
}

void TweenManagerRunner::remove(const std::shared_ptr<TweenManager>& manager) {
  // A manager that is replayed from its own end event lives on: the stop that follows only cancels the replay's
  // addition. A popup that is closed while it opens relies on that.
  Tweens& set = lookupSet(manager->time());
  if (!set.running) {
    std::erase(set.current, manager);
  } else if (!std::erase(set.toAdd, manager) && std::ranges::count(set.current, manager)) {
    AddOnce(set.toRemove, manager);
  }
}

void TweenManagerRunner::Run(Phase phase) {
  if (phase == Phase::PhysicsStep) return RunOn(TweenTime::OnFixedUpdate, Time::kFixedDeltaTime);
  const bool isLate = phase == Phase::LateUpdate;
  RunOn(isLate ? TweenTime::OnLateUpdate : TweenTime::OnUpdate, Time::deltaTime());
  RunOn(isLate ? TweenTime::OnLateUpdateUnscaled : TweenTime::OnUpdateUnscaled, Time::unscaledDeltaTime());
}

void TweenManagerRunner::RunOn(TweenTime time, float deltaTime) {
  Tweens& set = lookupSet(time);
  std::vector<std::shared_ptr<TweenManager>> dropped;
  set.running = true;
  for (const auto& manager : set.current) {
    // A lifetime that cannot answer ends its manager as a timeline that throws does.
    bool keepsRunning = false;
    Log::Guard([&] { keepsRunning = Advance(*manager, deltaTime); });
    if (keepsRunning) continue;
    AddOnce(set.toRemove, manager);
    dropped.push_back(manager);
  }
  set.running = false;

  for (const auto& manager : std::exchange(set.toRemove, {})) {
    std::erase(set.current, manager);
    std::erase(set.toAdd, manager);
    manager->SetPlaying(false);
  }
  for (const auto& manager : std::exchange(set.toAdd, {})) AddOnce(set.current, manager);
  for (const auto& manager : dropped) Log::Guard([&] { manager->EndWaits(); });
}

bool TweenManagerRunner::Advance(TweenManager& manager, float deltaTime) {
  if (!manager._lifetime.keepRunning()) return false;
  const std::exception_ptr failure = manager.update(deltaTime, false);
  if (failure) {
    Log::Error(FormatText("Tween stopped, because it threw an exception. Context: {0}\n{1}", manager.context(),
                          DescribeException(failure)));
  }
  return !failure;
}

}  // namespace Quillkit
