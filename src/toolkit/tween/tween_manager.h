#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "core/future.h"
#include "engine/scene/entity.h"
#include "reactive/rx_ref.h"
#include "reactive/subject2.h"
#include "toolkit/tween/tween_timeline.h"

namespace Quillkit {

/// When in the frame a manager advances, and by which clock.
enum class TweenTime { OnUpdate, OnUpdateUnscaled, OnLateUpdate, OnLateUpdateUnscaled, OnFixedUpdate };

/// Says for how long a manager may run. The default is for ever.
class TweenManagerLifetime {
 public:
  TweenManagerLifetime() = default;
  explicit TweenManagerLifetime(std::function<bool()> keepRunning) : _keepRunning(std::move(keepRunning)) {}
  TweenManagerLifetime(Entity& entity) : _keepRunning([alive = Handle(entity)] { return !!alive; }) {}
  TweenManagerLifetime(Component& component) : TweenManagerLifetime(component.entity()) {}

  bool keepRunning() const { return !_keepRunning || _keepRunning(); }

 private:
  std::function<bool()> _keepRunning;
};

/// How often a timeline plays. Each run from one edge to the other is a pass, so there and back makes two.
struct TweenLoop {
  enum class Mode { Normal, YoYo };
  static constexpr std::uint32_t TIMES_FOREVER = 0;
  static constexpr std::uint32_t TIMES_SINGLE = 1;

  static TweenLoop forever(Mode mode = Mode::Normal) { return {TIMES_FOREVER, mode}; }
  static TweenLoop foreverYoYo() { return forever(Mode::YoYo); }
  static TweenLoop singleYoYo() { return {2, Mode::YoYo}; }

  bool isForever() const { return times == TIMES_FOREVER; }
  bool shouldLoop(std::uint32_t currentIteration) const { return isForever() || currentIteration < times - 1; }
  void Describe(Fields& fields);
  std::string ToString() const;
  bool operator==(const TweenLoop&) const = default;

  std::uint32_t times = TIMES_SINGLE;
  Mode mode = Mode::Normal;
};

/// Plays one timeline. Make it with `managed`; while it plays, the runner keeps it alive.
class TweenManager : public std::enable_shared_from_this<TweenManager> {
 public:
  using Loop = TweenLoop;
  using Event = TweenCallback::Event;

  TweenManager(std::shared_ptr<ITweenTimeline> timeline, TweenManagerLifetime lifetime, TweenTime time, Loop looping,
               const Entity* contextObject = nullptr, std::source_location site = std::source_location::current());
  ~TweenManager() { _tracker.Dispose(); }

  ITweenTimeline& timeline() const { return *_timeline; }
  TweenTime time() const { return _time; }
  bool isPlaying() const { return _isPlaying; }
  /// Names it in error messages.
  const std::string& context() const { return _context; }

  /// Starts over. The way back to the starting edge is a real step, and fires callbacks.
  TweenManager& play(bool playForwards = true);
  TweenManager& playFrom(float startTime);
  TweenManager& resume();
  TweenManager& resume(bool playForwards);
  TweenManager& stop();
  TweenManager& reverse();
  TweenManager& rewind(bool applyEffectsForRelativeTweens = false);
  TweenManager& rewindTimePassed(bool applyEffectsForRelativeTweens = false);
  TweenManager& stopAndResetToStart();
  TweenManager& stopAndResetToEnd();
  /// Stops, and ends the callbacks that were added to it and the waits for the end of its run.
  void Dispose();

  /// Completes at the end of the present or next run, or as soon as it stops without one: when the runner drops it,
  /// or it is disposed. So nothing waits for an end that will never come.
  Future<> RunOver();
  /// Completes the waits of a run that has stopped without its end.
  void EndWaits();

  /// Once for each play, not for each pass. During an end event it still reads as playing.
  IRxObservable2<Event> onStart() { return Made(_onStart); }
  IRxObservable2<Event> onEnd() { return Made(_onEnd); }
  TweenManager& addOnStartCallback(std::function<void(Event)> action);
  TweenManager& addOnEndCallback(std::function<void(Event)> action);
  IRxVal<bool> isPlayingRx();
  /// True from a start forwards until an end backwards, as far as it has had subscribers.
  IRxVal<bool> isNotZeroStateRx();

  /// Advances it, and gives what its timeline threw, if anything.
  std::exception_ptr update(float deltaTime, bool doLog = true);

  float timescale = 1;
  bool forwards = true;
  Loop looping;
  std::uint32_t currentIteration = 0;

 private:
  friend class TweenManagerRunner;

  static const Subject2<Event>& Made(Option<Subject2<Event>>& subject);
  void SetPlaying(bool isPlaying);
  /// Gives the time that is left over for another pass.
  float Advance(float deltaTime);

  std::shared_ptr<ITweenTimeline> _timeline;
  TweenManagerLifetime _lifetime;
  TweenTime _time;
  std::string _context;
  bool _isPlaying = false;
  DisposableTracker _tracker;
  // Made on first use: nobody listens to most managers.
  Option<Subject2<Event>> _onStart;
  Option<Subject2<Event>> _onEnd;
  Option<RxRef<bool>> _isPlayingRx;
  std::vector<Promise<>> _runWaits;
};

/// A manager of the timeline, or of a single element. It is not started.
std::shared_ptr<TweenManager> managed(TweenElementPtr element, TweenManagerLifetime lifetime, TweenLoop looping = {},
                                      TweenTime time = TweenTime::OnUpdate, float delay = 0,
                                      std::source_location site = std::source_location::current());
/// The same, disposed with the tracker.
std::shared_ptr<TweenManager> managed(TweenElementPtr element, const ITracker& lifetimeTracker, TweenLoop looping = {},
                                      TweenTime time = TweenTime::OnUpdate, float delay = 0,
                                      std::source_location site = std::source_location::current());

/// Plays it from the start of that direction. The future completes at its next end, or when it stops without one.
Future<> PlayToEnd(TweenManager& manager, bool forwards = true);

}  // namespace Quillkit
