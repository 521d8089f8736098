/*
 * Drives a timeline by frame steps, in either direction and over several passes, and tells
 * listeners and waiting futures of its start and end. Playing puts the manager into the runner,
 * whose calls of `update` hand the elapsed time to `Advance` until none is left. `Advance` moves
 * the timeline and, at the far edge, either begins another pass or ends the run. Starting and
 * stopping use `shared_from_this`, so a `shared_ptr` must own the manager, as `managed` provides.
 */
#include "toolkit/tween/tween_manager.h"

#include "engine/content/fields.h"
#include "engine/scene/scene.h"
#include "reactive/observable_ops.h"
#include "reactive/rx_val_stream_ops.h"
#include "toolkit/tween/tween_manager_runner.h"

namespace Quillkit {
namespace {

/// A timeline no longer than this never loops, or one update could go on for ever.
constexpr float kShortestLoopSeconds = 0.001f;

std::string ContextText(const Entity* object, std::source_location site) {
  std::string place = FormatText("{0}.{1}@{2}", site.file_name(), site.function_name(), site.line());
  if (!object) return place;
  return FormatText("game object='{0}/{1}', manager created at {2}", object->scene().name(), object->path(), place);
}

}  // namespace

void TweenLoop::Describe(Fields& fields) {
  fields.Add("_times", times);
  fields.Add("_mode", mode);
}

std::string TweenLoop::ToString() const {
  return FormatText("Loop({0} x {1})", mode, isForever() ? "forever" : ToText(times));
}

TweenManager::TweenManager(std::shared_ptr<ITweenTimeline> timeline, TweenManagerLifetime lifetime, TweenTime time,
                           Loop looping, const Entity* contextObject, std::source_location site)
    : looping(looping),
      _timeline(std::move(timeline)),
      _lifetime(std::move(lifetime)),
      _time(time),
      _context(ContextText(contextObject, site)) {}

// The direction is set first, because `rewind` picks the starting edge by it.
TweenManager& TweenManager::play(bool playForwards) {
  forwards = playForwards;
  return rewind().resume();
}

// `play` rewinds, so the start time has to be set after it. This jump applies effects, unlike the
// rewind.
TweenManager& TweenManager::playFrom(float startTime) {
  play();
  _timeline->setTimePassed(startTime);
  return *this;
}

TweenManager& TweenManager::resume() {
  // Set before the runner is asked: `add` stops the manager when its state cannot be applied, and
  // a later write would mark it as playing again.
  SetPlaying(true);
  Use<TweenManagerRunner>().add(shared_from_this());
  return *this;
}

TweenManager& TweenManager::resume(bool playForwards) {
  forwards = playForwards;
  return resume();
}

TweenManager& TweenManager::stop() {
  SetPlaying(false);
  Use<TweenManagerRunner>().remove(shared_from_this());
  return *this;
}

TweenManager& TweenManager::reverse() {
  forwards = !forwards;
  return *this;
}

TweenManager& TweenManager::rewind(bool applyEffectsForRelativeTweens) {
  currentIteration = 0;
  return rewindTimePassed(applyEffectsForRelativeTweens);
}

TweenManager& TweenManager::rewindTimePassed(bool applyEffectsForRelativeTweens) {
  _timeline->setTimePassed(forwards ? 0 : _timeline->duration(), applyEffectsForRelativeTweens);
  return *this;
}

TweenManager& TweenManager::stopAndResetToStart() {
  stop()._timeline->resetAllElementsToStart();
  return *this;
}

TweenManager& TweenManager::stopAndResetToEnd() {
  stop()._timeline->resetAllElementsToEnd();
  return *this;
}

// Not for the destructor: `stop` needs `shared_from_this`, which throws once the last owner is
// gone.
void TweenManager::Dispose() {
  stop()._tracker.Dispose();
  EndWaits();
}

Future<> TweenManager::RunOver() { return _runWaits.emplace_back().future(); }

void TweenManager::EndWaits() {
  // The list is emptied before a promise completes, so a wait added meanwhile is kept for the next
  // run and cannot disturb the loop.
  for (const Promise<>& wait : std::exchange(_runWaits, {})) wait.TryComplete();
}

TweenManager& TweenManager::addOnStartCallback(std::function<void(Event)> action) {
  onStart().Subscribe(_tracker, std::move(action));
  return *this;
}

TweenManager& TweenManager::addOnEndCallback(std::function<void(Event)> action) {
  onEnd().Subscribe(_tracker, std::move(action));
  return *this;
}

IRxVal<bool> TweenManager::isPlayingRx() {
  if (_isPlayingRx.isNone()) _isPlayingRx = RxRef<bool>(_isPlaying);
  return *_isPlayingRx;
}

IRxVal<bool> TweenManager::isNotZeroStateRx() {
  // A start forwards gives true and an end backwards gives false. Other events are dropped, so the
  // value stays true after an end forwards.
  const auto going = [](const IRxObservable2<Event>& events, bool direction) {
    return ObservableOps::Collect(events, [direction](Event event) {
      return event.playingForwards == direction ? Some(direction) : Option<bool>();
    });
  };
  return ObservableOps::ToRxVal(ObservableOps::Join(going(onEnd(), false), going(onStart(), true)),
                                RxObservableToIRxValMode::notUpdatedWithoutSubscribers(), false);
}

const Subject2<TweenManager::Event>& TweenManager::Made(Option<Subject2<Event>>& subject) {
  if (subject.isNone()) subject = Subject2<Event>();
  return *subject;
}

void TweenManager::SetPlaying(bool isPlaying) {
  _isPlaying = isPlaying;
  if (_isPlayingRx.isSome()) _isPlayingRx->Set(isPlaying);
}

std::exception_ptr TweenManager::update(float deltaTime, bool doLog) {
  try {
    // In a normal loop of duration 1, a step of 0.3 from 0.9 reaches 1 and leaves 0.2; the second
    // round then moves from 0 to 0.2.
    for (float rest = timescale * deltaTime; rest != 0;) rest = Advance(rest);
    return nullptr;
  } catch (const std::exception& failure) {
    if (doLog) Log::Error(FormatText("{0}, context={1}", failure, _context));
    return std::current_exception();
  }
}

float TweenManager::Advance(float deltaTime) {
  const auto isAtEdge = [this](bool isEnd) { return isEnd ? _timeline->isAtDuration() : _timeline->isAtZero(); };
  const float step = forwards ? deltaTime : -deltaTime;
  // Checked before the timeline moves off its edge. A run that `playFrom` begins past the edge has
  // no start event.
  if (currentIteration == 0 && isAtEdge(!forwards) && _onStart.isSome()) _onStart->Push({forwards});

  // Worked out beforehand, because the timeline keeps its own time within its span and the
  // overshoot would be lost.
  const float target = _timeline->timePassed() + step;
  _timeline->update(step);
  if (!isAtEdge(forwards)) return 0;

  if (!looping.shouldLoop(currentIteration) || _timeline->duration() <= kShortestLoopSeconds) {
    // Those who wait for this end hear of it once it has stopped, so that they may play it again.
    const std::vector<Promise<>> waits = std::exchange(_runWaits, {});
    if (_onEnd.isSome()) _onEnd->Push({forwards});
    stop();
    for (const Promise<>& wait : waits) wait.TryComplete();
    return 0;
  }
  ++currentIteration;
  // Backwards, the target lies below zero: from 0.1 a step of 0.3 gives -0.2, so 0.2 is left.
  const float leftover = std::abs(forwards ? target - _timeline->duration() : target);
  // YoYo goes on from the edge just reached. A normal loop jumps to the starting edge, but not
  // through `rewind`, which would reset the pass count.
  looping.mode == Loop::Mode::YoYo ? reverse() : rewindTimePassed();
  return leftover;
}

std::shared_ptr<TweenManager> managed(TweenElementPtr element, TweenManagerLifetime lifetime, TweenLoop looping,
                                      TweenTime time, float delay, std::source_location site) {
  std::shared_ptr<ITweenTimeline> timeline = std::dynamic_pointer_cast<ITweenTimeline>(element);
  // A timeline without a delay is driven directly. Otherwise a wrapper holds the element: 1 second
  // after a delay of 0.5 lasts 1.5.
  if (!timeline || delay != 0) timeline = TweenTimeline::single(std::move(element), delay);
  return std::make_shared<TweenManager>(std::move(timeline), std::move(lifetime), time, looping, nullptr, site);
}

std::shared_ptr<TweenManager> managed(TweenElementPtr element, const ITracker& lifetimeTracker, TweenLoop looping,
                                      TweenTime time, float delay, std::source_location site) {
  const auto manager = managed(std::move(element), TweenManagerLifetime(), looping, time, delay, site);
  lifetimeTracker.Track([manager] { manager->Dispose(); });
  return manager;
}

Future<> PlayToEnd(TweenManager& manager, bool forwards) {
  // Waiting before the restart, so that no way of ending this run can slip past.
  const Future<> end = manager.RunOver();
  manager.play(forwards);
  return end;
}

}  // namespace Quillkit
