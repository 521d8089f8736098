// The tweeners that a SwayTweenManagerV2 can hold. Writing to a target that is gone throws, which stops the manager.
#include "engine/content/fields.h"
#include "engine/scene/transform_exts.h"
#include "engine/ui/layout.h"
#include "toolkit/register.h"
#include "toolkit/tween/properties.h"
#include "toolkit/tween/serialized_ease.h"
#include "toolkit/tween/sway_tween_manager_v2.h"

namespace Quillkit {
namespace {

/// An element that acts on one object for some time.
template <class Target>
class TargetedTweener : public ISerializedTweenTimelineElement {
 public:
  void Describe(Fields& fields) override {
    ISerializedTweenTimelineElement::Describe(fields);
    fields.Add("_target", _target).Required();
    fields.Add("_duration", _duration).NotNegative();
  }

  bool isValid() const override { return !!_target; }
  float duration() const override { return _duration; }
  void setRelativeTimePassed(const TweenStep& step) override { applyStateAt(step.timePassed); }

 protected:
  std::conditional_t<std::derived_from<Target, Asset>, AssetRef<Target>, Handle<Target>> _target;
  float _duration = 1;
};

/// Drives a property from `_start` to `_end`. Those are values, or other objects whose property is read at each step.
template <class Property, class Source = typename Property::Value>
class SerializedTweenerV2 final : public TargetedTweener<typename Property::Target> {
 public:
  void Describe(Fields& fields) override {
    TargetedTweener<typename Property::Target>::Describe(fields);
    fields.Add("_start", _start).Required();
    fields.Add("_end", _end).Required();
    fields.Add("_ease", _ease);
  }

  void applyStateAt(float time) override {
    const float share = this->_duration == 0 ? 1 : _ease.ease()(time / this->_duration);
    Property::Set(*this->_target, LerpUnclamped(ValueOf(_start), ValueOf(_end), share));
  }

 private:
  static typename Property::Value ValueOf(const Source& source) {
    if constexpr (std::same_as<Source, typename Property::Value>) {
      return source;
    } else {
      return Property::Get(*source);
    }
  }

  Source _start{};
  Source _end{};
  SerializedEaseV2 _ease;
};

/// Keeps a layout in step with whatever else the timeline changes.
class UpdateLayout final : public TargetedTweener<RectTransform> {
 public:
  void applyStateAt(float) override { MarkLayoutDirty(_target->entity()); }
};

/// Drives the whole timeline of another manager, which is neither started nor stopped. Once that manager is gone, its
/// timeline goes on being driven, at the outer timeline's own times.
class NestedManager final : public TargetedTweener<SwayTweenManagerV2> {
 public:
  void Describe(Fields& fields) override {
    TargetedTweener::Describe(fields);
    fields.Add("_customDuration", _customDuration);
    fields.Add("_reversed", _reversed);
    fields.Add("_timeScale", _timeScale).Positive();
  }

  /// It builds the nested timeline, since that is where a cycle shows.
  bool isValid() const override { return _target && !_target->buildingTimeline() && nested(); }

  float duration() const override {
    return _customDuration ? _duration : _target ? nested()->duration() / _timeScale : 1;
  }

  void applyStateAt(float time) override {
    if (const auto timeline = nested()) timeline->setTimePassed(Convert(time));
  }

  void setRelativeTimePassed(const TweenStep& step) override {
    const auto timeline = nested();
    if (!timeline) return;
    timeline->setRelativeTimePassed({Convert(step.previousTimePassed), Convert(step.timePassed),
                                     step.playingForwards != _reversed, step.applyEffectsForRelativeTweens, false,
                                     step.isReset});
  }

 private:
  /// The target's timeline, or the one it had when it was last seen.
  std::shared_ptr<TweenTimeline> nested() const {
    if (_target) _nested = _target->timeline();
    return _nested;
  }

  float Convert(float time) const {
    if (!_target) return time;
    const float whole = nested()->duration();
    const float scaled = duration() == 0 ? whole : time / duration() * whole;
    return _reversed ? whole - scaled : scaled;
  }

  bool _customDuration = false;
  bool _reversed = false;
  float _timeScale = 1;
  mutable std::shared_ptr<TweenTimeline> _nested;
};

using namespace Properties;

using WorldScale = Accessors<Transform, &Transform::worldScale, Misc::SetGlobalScale>;

/// Both anchors at one point.
using SimpleAnchors = Accessors<RectTransform, &RectTransform::anchorMin,
                                [](RectTransform& rect, Vector2 at) { rect.SetAnchors(at, at); }>;

/// The two anchors along one axis, as (min, max).
template <int kAxis>
struct AnchorSpan {
  using Target = RectTransform;
  using Value = Vector2;

  static void Set(RectTransform& rect, Vector2 span) {
    Vector2 min = rect.anchorMin();
    Vector2 max = rect.anchorMax();
    min[kAxis] = span.x;
    max[kAxis] = span.y;
    rect.SetAnchors(min, max);
  }
};

/// Both anchors at one place along one axis.
template <int kAxis>
struct AnchorLine {
  using Target = RectTransform;
  using Value = float;

  static void Set(RectTransform& rect, float at) { AnchorSpan<kAxis>::Set(rect, {at, at}); }
};

template <class Property, class Source = typename Property::Value>
void AddTweener(TypeRegistry& types, std::string name) {
  types.AddAs<ISerializedTweenTimelineElement, SerializedTweenerV2<Property, Source>>(std::move(name));
}

/// "NameX", "NameY" and, where there is one, "NameZ".
template <class Property>
void AddAxes(TypeRegistry& types, const std::string& name) {
  AddTweener<Axis<Property, 0>>(types, name + "X");
  AddTweener<Axis<Property, 1>>(types, name + "Y");
  if constexpr (Property::Value::length() > 2) AddTweener<Axis<Property, 2>>(types, name + "Z");
}

template <class Property>
void AddWithAxes(TypeRegistry& types, const std::string& name) {
  AddTweener<Property>(types, name);
  AddAxes<Property>(types, name);
}

}  // namespace

void RegisterSerializedTweeners(TypeRegistry& types) {
  AddWithAxes<LocalPosition>(types, "LocalPosition");
  AddWithAxes<LocalScale>(types, "LocalScale");
  AddAxes<LocalEulerAngles>(types, "LocalRotation");
  AddTweener<Axis<LocalEulerAngles, 2>>(types, "LocalRotation2D");
  AddTweener<Position, Handle<Transform>>(types, "PositionBetweenTargets");
  AddTweener<WorldScale, Handle<Transform>>(types, "ScaleBetweenTargets");

  AddWithAxes<AnchoredPosition>(types, "AnchoredPosition");
  AddWithAxes<SizeDelta>(types, "RectTransformSize");
  AddTweener<Axis<Pivot, 1>>(types, "PivotY");
  AddTweener<OffsetMin>(types, "RectTransformOffsetMin");
  AddTweener<OffsetMax>(types, "RectTransformOffsetMax");
  AddTweener<SimpleAnchors>(types, "RectTransformSimpleAnchors");
  AddTweener<AnchorLine<0>>(types, "RectTransformSimpleAnchorsX");
  AddTweener<AnchorLine<1>>(types, "RectTransformSimpleAnchorsY");
  AddTweener<AnchorSpan<0>>(types, "RectTransformAnchorsX");
  AddTweener<AnchorSpan<1>>(types, "RectTransformAnchorsY");
  AddTweener<RectSize, Handle<RectTransform>>(types, "RectSizeBetweenTargets");

  AddTweener<ColorOf<Image>>(types, "ImageColor");
  AddTweener<Alpha<ColorOf<Image>>>(types, "ImageAlpha");
  AddTweener<ColorOf<Graphic>>(types, "GraphicColor");
  AddTweener<ColorOf<SpriteRenderer>>(types, "SpriteRendererColor");
  AddTweener<ColorOf<Material>>(types, "MaterialColor");
  AddTweener<Axis<SpriteSize, 1>>(types, "SpriteRendererSizeY");
  AddTweener<CanvasGroupAlpha>(types, "CanvasGroupAlpha");
  AddTweener<ImageFillAmount>(types, "ImageFillAmount");
  AddTweener<AudioSourceVolume>(types, "AudioSourceVolume");

  types.Add<ISerializedTweenTimelineElement, UpdateLayout>();
  types.AddAs<ISerializedTweenTimelineElement, NestedManager>("TweenManager");
}

}  // namespace Quillkit
