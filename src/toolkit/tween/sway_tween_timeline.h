// Timelines made of components, each placed after or with the one before. They have no manager of their own.
#pragma once

#include <vector>

#include "engine/content/fields.h"
#include "toolkit/tween/serialized_ease.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "toolkit/tween/tweener.h"

namespace Quillkit {

/// A component that contributes elements to a SwayTweenTimeline.
class SerializedTweenTimelineElement : public Component {
 public:
  virtual float duration() = 0;
  virtual std::vector<TweenElementPtr> elements() = 0;
  virtual bool isValid() { return true; }
  /// Forgets what it has built.
  virtual void invalidate() {}
};

/// Builds a timeline from element components.
class SwayTweenTimeline final : public Component {
 public:
  enum class At { AfterLastElement, WithLastElement, SpecificTime };

  /// Where one component goes.
  struct Element {
    At at = At::AfterLastElement;
    float timeOffset = 0;
    Handle<SerializedTweenTimelineElement> element;

    void Describe(Fields& fields);
  };

  void Describe(Fields& fields) override { fields.Add("_elements", _elements); }
  /// Built on first use.
  std::shared_ptr<TweenTimeline> timeline();
  bool buildingTimeline() const { return _isBusy; }
  void invalidate();

 private:
  std::shared_ptr<TweenTimeline> Build() const;

  std::vector<Element> _elements;
  std::shared_ptr<TweenTimeline> _timeline;
  bool _isBusy = false;  ///< While it walks its elements, one of which may lead back to it.
};

/// Nests another timeline as one element.
class TimelineReference final : public SerializedTweenTimelineElement {
 public:
  void Describe(Fields& fields) override { fields.Add("_timeline", _timeline).Required(); }
  float duration() override { return _timeline->timeline()->duration(); }
  std::vector<TweenElementPtr> elements() override { return {_timeline->timeline()}; }
  bool isValid() override { return _timeline && !_timeline->buildingTimeline(); }
  void invalidate() override { _timeline->invalidate(); }

 private:
  Handle<SwayTweenTimeline> _timeline;
};

/// Makes a list of calls when its moment is crossed. The calls are the callbacks of a SwayTweenManagerV2.
class Callback_EngineEvent final : public SerializedTweenTimelineElement {
 public:
  /// Numbered differently from that of the other callbacks.
  enum class InvokeOn { Both, Forward, Backward };

  void Describe(Fields& fields) override;
  float duration() override { return 0; }
  std::vector<TweenElementPtr> elements() override;

 private:
  InvokeOn _invokeOn = InvokeOn::Both;
  std::vector<std::shared_ptr<ISerializedTweenTimelineElement>> _onEvent;
};

/// How a SerializedTweener reads its start and end.
enum class TweenerMode { Absolute, Relative, RelativeFromCreation };

/// Animates one of the Properties on several targets. Register it under a name to use it in content.
template <class Property>
class SerializedTweener final : public SerializedTweenTimelineElement {
 public:
  void Describe(Fields& fields) override {
    fields.Add("_mode", _mode);
    fields.Add("_start", _start);
    fields.Add("_end", _end);
    fields.Add("_duration", _duration);
    fields.Add("_ease", _ease);
    fields.Add("_targets", _targets).NonEmpty();
  }

  float duration() override { return _duration; }

  std::vector<TweenElementPtr> elements() override {
    std::vector<TweenElementPtr> tweeners;
    for (const auto& target : _targets) {
      const auto place = [&](const Value& value) -> Value {
        return _mode == TweenerMode::RelativeFromCreation ? Property::Get(*target) + value : value;
      };
      const bool isRelative = _mode == TweenerMode::Relative;
      tweeners.push_back(tween<Property>(*target, place(_start), place(_end), _ease.ease(), _duration, isRelative));
    }
    return tweeners;
  }

 private:
  using Value = typename Property::Value;

  TweenerMode _mode = TweenerMode::RelativeFromCreation;
  Value _start{};
  Value _end{};
  float _duration = 1;
  SerializedEase _ease;
  std::vector<Handle<typename Property::Target>> _targets;
};

}  // namespace Quillkit
