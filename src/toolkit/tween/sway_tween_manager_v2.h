#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "toolkit/tween/tween_manager.h"

namespace Quillkit {

/// A tweener or a callback as content describes it. It is its own element of the built timeline.
class ISerializedTweenTimelineElement : public TweenTimelineElement {
 public:
  /// An override calls this one too.
  virtual void Describe(Fields& fields);
  /// Whether it can be built: its target is there.
  virtual bool isValid() const = 0;

  float startsAt() const { return _startsAt; }

 private:
  float _startsAt = 0;
};

/// A timeline that content describes, and the manager that plays it.
///
///     "SwayTweenManagerV2": {"_timeline": [{"type": "LocalScale", "_target": "Panel", "_start": 0, "_end": 1,
///                                           "_startsAt": 0.1, "_duration": 0.3, "_ease": "BackOut"}]}
class SwayTweenManagerV2 final : public Component {
 public:
  enum class AutoPlayMode { None, OnEnable };

  /// What content can tell a manager to do.
  enum class Action {
    PlayForwards,
    PlayBackwards,
    ResumeForwards,
    ResumeBackwards,
    Resume,
    Stop,
    Reverse,
    Rewind,
    RewindWithEffectsForRelative,
    ApplyZeroState,
    ApplyMaxDurationState,
    StopAndRewind,
    StopAndResetToStart,
    StopAndResetToEnd,
  };

  // Both are made on first use.
  TweenManager& manager();
  /// Empty, with an error in the log, for an element that asks for it while it is being built.
  std::shared_ptr<TweenTimeline> timeline();

  /// Does nothing once the component is destroyed.
  void run(Action action);
  TweenLoop looping() const { return _looping; }
  bool isPlaying() const { return _manager && _manager->isPlaying(); }
  /// True while its timeline is being built, when nesting it would make a cycle.
  bool buildingTimeline() const { return _buildingTimeline; }

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<TweenTimeline> BuildTimeline() const;

  TweenTime _time = TweenTime::OnUpdate;
  TweenLoop _looping;
  AutoPlayMode _autoPlayMode = AutoPlayMode::None;
  std::vector<std::shared_ptr<ISerializedTweenTimelineElement>> _elements;

  std::shared_ptr<TweenTimeline> _timeline;
  std::shared_ptr<TweenManager> _manager;
  bool _buildingTimeline = false;
};

}  // namespace Quillkit
