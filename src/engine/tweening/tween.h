// The ways to start a tween. Each plays by itself from the next tween phase on, reads its start value at its first
// step, ends on its exact end value, and dies with the lifetime or the target that it is given.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/math.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "engine/tweening/tween_handle.h"

namespace Engine {

/// The value at a share of the way, without a rounding error at the end.
template <class T>
T Tweened(const T& from, const T& to, float share) {
  return share == 1 ? to : LerpUnclamped(from, to, share);
}

/// Takes a number, vector or colour from what `get` gives to `to`, writing it through `set`.
template <std::invocable Get, class Set, class T = std::remove_cvref_t<std::invoke_result_t<Get>>>
TweenHandle TweenValue(Lifetime& lifetime, Get get, Set set, std::type_identity_t<T> to, float seconds) {
  return TweenHandle::Start(lifetime, seconds, [get = std::move(get), set = std::move(set), to]() -> TweenStep {
    return [from = T(get()), to, set](float share) mutable { set(Tweened(from, to, share)); };
  });
}

/// Takes a value from `from` to `to`, writing it through `set`.
template <class T, std::invocable<T> Set>
TweenHandle TweenRange(Lifetime& lifetime, T from, std::type_identity_t<T> to, float seconds, Set set) {
  static_assert(!std::is_integral_v<T>, "Write the start as a float.");
  return TweenValue(lifetime, [from] { return from; }, std::move(set), to, seconds);
}

/// For anything with `color()`, `SetColor` and `lifetime()`.
template <class Colored>
TweenHandle TweenColor(Colored& target, Color to, float seconds) {
  return TweenValue(
      target.lifetime(), [&target] { return target.color(); }, [&target](Color color) { target.SetColor(color); }, to,
      seconds);
}

/// Leaves red, green and blue to others.
template <class Colored>
TweenHandle TweenAlpha(Colored& target, float to, float seconds) {
  return TweenValue(
      target.lifetime(), [&target] { return target.color().a; },
      [&target](float alpha) { target.SetColor(target.color().WithAlpha(alpha)); }, to, seconds);
}

TweenHandle TweenPosition(Handle<Transform> target, Vector3 to, float seconds);
TweenHandle TweenLocalPosition(Handle<Transform> target, Vector3 to, float seconds);
TweenHandle TweenLocalScale(Handle<Transform> target, Vector3 to, float seconds);

// Both turn the shortest way.
TweenHandle TweenLocalEulerAngles(Handle<Transform> target, Vector3 degrees, float seconds);
/// Leaves the angles about x and y as they are.
TweenHandle TweenLocalAngle(Handle<Transform> target, float degrees, float seconds);

/// How a position is shaken.
struct ShakeSettings {
  float strength = 1;     ///< The first swing, in local units. The later ones fade.
  int vibrato = 10;       ///< Swings a second.
  float randomness = 90;  ///< By how many degrees a swing may miss the way straight back.
};

/// Shakes in the plane, on top of whatever else moves the target, and leaves it where it would have been.
TweenHandle TweenShake(Handle<Transform> target, float seconds, ShakeSettings shake = {});

/// One cubic Bézier curve of a path, from wherever the one before has ended.
struct BezierSegment {
  Vector3 end;
  Vector3 startControl;
  Vector3 endControl;
};

/// Moves the local position along the path at an even `speed`, in local units a second. Its ease is linear.
TweenHandle TweenLocalPath(Handle<Transform> target, std::vector<BezierSegment> path, float speed);

}  // namespace Engine
