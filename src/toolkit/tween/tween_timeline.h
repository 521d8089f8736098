#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/namespaces.h"

namespace Quillkit {

/// One change of time, as an element is told of it, in seconds from its own start.
struct TweenStep {
  float previousTimePassed = 0;  ///< Outside the element's span when the step began there.
  float timePassed = 0;
  bool playingForwards = true;
  bool applyEffectsForRelativeTweens = true;  ///< False for a rewind or a reset.
  bool exitTween = false;                     ///< The step goes on past the element's far end.
  bool isReset = false;
};

/// Whatever can stand on a timeline. It is stepped, not sampled, so that a relative one can apply changes and a
/// callback fires once for each crossing.
class TweenTimelineElement {
 public:
  virtual ~TweenTimelineElement() = default;

  virtual float duration() const = 0;
  virtual void setRelativeTimePassed(const TweenStep& step) = 0;
  /// Shows the state that belongs to a time. An element without state does nothing.
  virtual void applyStateAt(float /*time*/) {}
};

using TweenElementPtr = std::shared_ptr<TweenTimelineElement>;

/// Calls a function whenever its moment is crossed, either way.
class TweenCallback final : public TweenTimelineElement {
 public:
  /// A crossing, or the start or end of a play.
  struct Event {
    bool playingForwards = true;

    bool operator==(const Event&) const = default;
  };

  explicit TweenCallback(std::function<void(Event)> callback) : _callback(std::move(callback)) {}
  static TweenElementPtr a(std::function<void(Event)> callback);
  static TweenElementPtr forwards(std::function<void()> action);

  float duration() const override { return 0; }
  void setRelativeTimePassed(const TweenStep& step) override { _callback({step.playingForwards}); }

 private:
  std::function<void(Event)> _callback;
};

/// An element that keeps a time of its own, always within its span.
class ITweenTimeline : public TweenTimelineElement {
 public:
  virtual float timePassed() const = 0;
  virtual void setTimePassed(float timePassed, bool applyEffectsForRelativeTweens = true) = 0;

  bool isAtZero() const { return timePassed() == 0; }
  bool isAtDuration() const { return timePassed() == duration(); }
  void update(float deltaTime);
  void setTimePassedToStart() { setTimePassed(0); }
  void setTimePassedToEnd() { setTimePassed(duration()); }
  void setTimePassedPercentage(float share) { setTimePassed(duration() * share); }
  void applyAtStart() { applyStateAt(0); }
  void applyAtEnd() { applyStateAt(duration()); }
  // A step over the whole timeline, wherever it stands. Callbacks fire; relative elements are skipped.
  void resetAllElementsToStart() { setRelativeTimePassed({duration(), 0, false, false, false, true}); }
  void resetAllElementsToEnd() { setRelativeTimePassed({0, duration(), true, false, false, true}); }
};

/// A view of the timeline with its time mirrored; of such a view, the timeline itself.
std::shared_ptr<ITweenTimeline> reversed(std::shared_ptr<ITweenTimeline> timeline);

/// Elements at start times, moved together. One that stands in two places has one time for both.
class TweenTimeline final : public ITweenTimeline {
 public:
  /// An element in its place.
  struct Effect {
    float startsAt;
    float endsAt;
    TweenElementPtr element;

    float duration() const { return endsAt - startsAt; }
  };

  /// Places elements. `totalDuration` is where the next one is appended.
  class Builder {
   public:
    Builder& insert(float at, TweenElementPtr element);
    /// A null element is left out.
    Builder& append(TweenElementPtr element) { return element ? insert(totalDuration, std::move(element)) : *this; }
    /// These two give the time at which the element ends.
    float insert2(float at, TweenElementPtr element) { return insert(at, std::move(element))._effects.back().endsAt; }
    float append2(TweenElementPtr element) { return insert2(totalDuration, std::move(element)); }
    Builder& appendDelay(float delaySeconds);
    std::shared_ptr<TweenTimeline> build() const { return std::make_shared<TweenTimeline>(_effects, totalDuration); }

    float totalDuration = 0;

   private:
    std::vector<Effect> _effects;
  };

  static Builder parallel(const std::vector<TweenElementPtr>& elements) { return withGrowingDelay(elements, 0); }
  static Builder sequential(const std::vector<TweenElementPtr>& elements);
  static Builder withGrowingDelay(const std::vector<TweenElementPtr>& elements, float delayBetweenEach);
  static std::shared_ptr<TweenTimeline> single(TweenElementPtr element, float delay = 0);
  static std::shared_ptr<TweenTimeline> empty() { return Builder().build(); }

  TweenTimeline(std::vector<Effect> effects, float duration);

  float duration() const override { return _duration; }
  float timePassed() const override { return _timePassed; }
  void setTimePassed(float timePassed, bool applyEffectsForRelativeTweens = true) override;
  void setRelativeTimePassed(const TweenStep& step) override;
  /// Touches only the elements that cover that time, and leaves the timeline's own time alone.
  void applyStateAt(float time) override;

 private:
  void StepForwards(const Effect& effect, TweenStep step) const;
  void StepBackwards(const Effect& effect, TweenStep step) const;

  std::vector<Effect> _effects;  ///< By start time, and then in the order of their adding.
  float _duration;
  float _timePassed = 0;
  bool _lastDirectionWasForwards = false;
};

}  // namespace Quillkit
