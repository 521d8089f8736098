#pragma once

#include <functional>
#include <memory>

#include "engine/scene/handle.h"
#include "toolkit/tween/tween.h"
#include "toolkit/tween/tween_timeline.h"

namespace Quillkit {

/// The element that hands a tween's values to a mutator: to write, or for a relative tween to add.
template <class T>
class Tweener final : public TweenTimelineElement {
 public:
  using Mutator = std::function<void(const T& value, bool isRelative)>;

  Tweener(Tween<T> tween, Mutator changeState) : tween(std::move(tween)), _changeState(std::move(changeState)) {}

  float duration() const override { return tween.duration; }

  void setRelativeTimePassed(const TweenStep& step) override {
    if (tween.isRelative && !step.applyEffectsForRelativeTweens) return;
    _changeState(tween.eval(step.previousTimePassed, step.timePassed, step.playingForwards), tween.isRelative);
  }

  void applyStateAt(float time) override {
    if (!tween.isRelative) _changeState(tween.evalAt(time), false);
  }

  /// The same target on its way from this one's end by `offset`.
  std::shared_ptr<Tweener> followedBy(T offset, EaseFunction ease, float duration) const {
    return std::make_shared<Tweener>(Tween<T>(tween.end, tween.end + offset, false, ease, duration), _changeState);
  }

  std::string ToString() const { return FormatText("Tweener[{0}{1}]", tween.isRelative ? "relative " : "", tween); }

  const Tween<T> tween;

 private:
  Mutator _changeState;
};

/// The mutator of one of the Properties. It does nothing once its target is gone.
template <class Property, class T = typename Property::Value>
typename Tweener<T>::Mutator MutatorOf(Handle<typename Property::Target> target) {
  return [target](const T& value, bool isRelative) {
    if (!target) return;
    if (!isRelative) return Property::Set(*target, value);
    if constexpr (std::same_as<T, Quaternion>) {
      Property::Set(*target, Property::Get(*target) * value);
    } else {
      Property::Set(*target, Property::Get(*target) + value);
    }
  };
}

// Tweeners of one of the Properties: `tweenTo<Properties::LocalScale>(transform, {2, 2, 1}, Eases::backOut, 0.3f)`.
// What the target holds is read when the tweener is made.

template <class Property, class T = typename Property::Value>
std::shared_ptr<Tweener<T>> tween(typename Property::Target& target, std::type_identity_t<T> from,
                                  std::type_identity_t<T> to, EaseFunction ease, float duration,
                                  bool relative = false) {
  return std::make_shared<Tweener<T>>(Tween<T>(from, to, relative, std::move(ease), duration),
                                      MutatorOf<Property>(target));
}

template <class Property>
auto tweenTo(typename Property::Target& target, typename Property::Value to, EaseFunction ease, float duration) {
  return tween<Property>(target, Property::Get(target), to, std::move(ease), duration);
}

template <class Property>
auto tweenFrom(typename Property::Target& target, typename Property::Value from, EaseFunction ease, float duration) {
  return tween<Property>(target, from, Property::Get(target), std::move(ease), duration);
}

/// Adds `change` bit by bit, so what others do to the property meanwhile is kept.
template <class Property>
auto tweenRelative(typename Property::Target& target, typename Property::Value change, EaseFunction ease,
                   float duration) {
  return tween<Property>(target, change * 0.f, change, std::move(ease), duration, true);
}

template <class Property>
auto tweenMultiply(typename Property::Target& target, float multiplier, EaseFunction ease, float duration) {
  return tweenTo<Property>(target, Property::Get(target) * multiplier, std::move(ease), duration);
}

inline TweenElementPtr tweenFloat(float from, float to, EaseFunction ease, float duration,
                                  std::function<void(float)> setter) {
  return std::make_shared<Tweener<float>>(Tween<float>(from, to, false, std::move(ease), duration),
                                          [setter = std::move(setter)](float value, bool) { setter(value); });
}

/// Animates a shared value.
template <class T>
TweenElementPtr tweenValue(std::shared_ptr<T> reference, Tween<T> tween) {
  return std::make_shared<Tweener<T>>(std::move(tween), [reference](const T& value, bool isRelative) {
    *reference = isRelative ? *reference + value : value;
  });
}

}  // namespace Quillkit
