/*
 * Builds the tweens of a transform on `TweenValue` and `TweenHandle::Start`. Plain properties
 * share `TweenProperty`, while the angle tweens first unwind the start angle so that they turn the
 * shorter way. Shakes and paths plan a list of keys when they begin, and each step samples it with
 * `SampleKeys`.
 */
#include "engine/tweening/tween.h"

#include <algorithm>

#include "core/errors.h"
#include "core/random.h"

namespace Engine {
namespace {

/// How many straight pieces stand in for a Bézier curve when it is measured.
constexpr int kPiecesPerSegment = 24;

using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);

// The bound functions hold the target by address, so the tween is tied to the target's own
// lifetime.
TweenHandle TweenProperty(Transform& target, Getter get, Setter set, Vector3 to, float seconds) {
  return TweenValue(target.lifetime(), std::bind_front(get, &target), std::bind_front(set, &target), to, seconds);
}

/// The angle that points like `from` and is nearest to `to`.
float Unwound(float from, float to) { return to - DeltaAngle(from, to); }

/// The offsets of a shake over a time from 0 to 1.
std::vector<Keyframe<Vector2>> PlanShake(float seconds, ShakeSettings shake) {
  // At least two, so that a brief shake still swings out once before its last key brings it home.
  // At 10 a second, 0.5 seconds give 5: four swings out and the way home.
  const int swings = std::max(static_cast<int>(static_cast<float>(shake.vibrato) * seconds), 2);
  std::vector<Keyframe<Vector2>> keys{{0, {0, 0}}};
  float degrees = Random::Range(0.f, 360.f);
  for (int swing = 0; swing < swings - 1; ++swing) {
    // With 5 swings and a strength of 1 the reaches are 1, 0.8, 0.6 and 0.4.
    const float reach = shake.strength * (1 - static_cast<float>(swing) / static_cast<float>(swings));
    keys.push_back({static_cast<float>(swing + 1) / static_cast<float>(swings),
                    Vector2(RotationZ(degrees) * Vector3(reach, 0, 0)), Ease::OutQuad});
    // Half a turn sends the next swing to the opposite side, give or take the random miss.
    degrees += 180 + Random::Range(-shake.randomness, shake.randomness);
  }
  keys.push_back({1, {0, 0}, Ease::OutQuad});
  return keys;
}

Vector3 PointOn(Vector3 start, const BezierSegment& segment, float t) {
  const float u = 1 - t;
  return u * u * u * start + 3 * u * u * t * segment.startControl + 3 * u * t * t * segment.endControl +
         t * t * t * segment.end;
}

/// Points of the path, each with its distance along the path as its time.
std::vector<Keyframe<Vector3>> MeasurePath(Vector3 start, const std::vector<BezierSegment>& path) {
  std::vector<Keyframe<Vector3>> points{{0, start}};
  for (const BezierSegment& segment : path) {
    // Starts at 1 because the segment's first point is already in the list, as the start or as the
    // end of the segment before.
    for (int piece = 1; piece <= kPiecesPerSegment; ++piece) {
      const Vector3 point = PointOn(start, segment, static_cast<float>(piece) / kPiecesPerSegment);
      // Using the running distance as the key's time lets equal steps in time cover equal
      // distances, however the curve's own parameter is spaced.
      points.push_back({points.back().time + Distance(points.back().value, point), point});
    }
    start = segment.end;
  }
  return points;
}

}  // namespace

TweenHandle TweenPosition(Handle<Transform> target, Vector3 to, float seconds) {
  return TweenProperty(*target, &Transform::position, &Transform::SetPosition, to, seconds);
}

TweenHandle TweenLocalPosition(Handle<Transform> target, Vector3 to, float seconds) {
  return TweenProperty(*target, &Transform::localPosition, &Transform::SetLocalPosition, to, seconds);
}

TweenHandle TweenLocalScale(Handle<Transform> target, Vector3 to, float seconds) {
  return TweenProperty(*target, &Transform::localScale, &Transform::SetLocalScale, to, seconds);
}

TweenHandle TweenLocalEulerAngles(Handle<Transform> target, Vector3 degrees, float seconds) {
  const auto get = [=] {
    const Vector3 from = target->localEulerAngles();
    // From 350 to 10 degrees the start becomes -10, so the tween turns by 20 degrees and not by
    // 340.
    return Vector3(Unwound(from.x, degrees.x), Unwound(from.y, degrees.y), Unwound(from.z, degrees.z));
  };
  const auto set = [=](Vector3 angles) { target->SetLocalEulerAngles(angles); };
  return TweenValue(target->lifetime(), get, set, degrees, seconds);
}

TweenHandle TweenLocalAngle(Handle<Transform> target, float degrees, float seconds) {
  const auto get = [=] { return Unwound(target->localAngle(), degrees); };
  // The angles about x and y are read anew at each step, so changes made to them meanwhile
  // survive.
  const auto set = [=](float angle) { target->SetLocalEulerAngles({Vector2(target->localEulerAngles()), angle}); };
  return TweenValue(target->lifetime(), get, set, degrees, seconds);
}

TweenHandle TweenShake(Handle<Transform> target, float seconds, ShakeSettings shake) {
  const auto begin = [=]() -> TweenStep {
    return [target, offsets = PlanShake(seconds, shake), shown = Vector2(0)](float share) mutable {
      const Vector2 offset = SampleKeys(offsets, share);
      // Adds just the change since the last step, so other movement is kept. The last offset is
      // zero, which takes back all that the shake has added.
      target->SetLocalPosition(target->localPosition() + Vector3(offset - shown, 0));
      shown = offset;
    };
  };
  // The keys carry their own eases; another one on top would distort the timing of the swings.
  return TweenHandle::Start(target->lifetime(), seconds, begin).SetEase(Ease::Linear);
}

TweenHandle TweenLocalPath(Handle<Transform> target, std::vector<BezierSegment> path, float speed) {
  if (speed <= 0) throw ArgumentError("A path needs a speed above zero.");
  // The duration must be known now, and the path measured before it is moved into `begin`. The
  // first step measures again, from wherever the target is by then.
  const float length = MeasurePath(target->localPosition(), path).back().time;
  const auto begin = [target, path = std::move(path)]() -> TweenStep {
    return [target, points = MeasurePath(target->localPosition(), path)](float share) {
      target->SetLocalPosition(SampleKeys(points, share * points.back().time));
    };
  };
  return TweenHandle::Start(target->lifetime(), length / speed, begin).SetEase(Ease::Linear);
}

}  // namespace Engine
