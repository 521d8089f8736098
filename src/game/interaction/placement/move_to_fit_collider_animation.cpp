/*
 * Brings an object into the area of a collider, at once or by tweening position and scale
 * together. The end is worked out when the animation is asked for, so that it can be queried
 * straight away, and again one frame later, just before the tweens are made. Both times the
 * position noted at the call is the starting point. A run shared with the returned stop carries
 * the tween and the flag that calls it off.
 */
#include "game/interaction/placement/move_to_fit_collider_animation.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/tweening/tween.h"
#include "game/objects/interactable_object_holder.h"

namespace Vozira {
namespace {

const SortingData& BoxOf(const Transform& transform) {
  return transform.entity().RequireComponent<InteractableObjectHolder>().interactableObject().sortingData();
}

/// The factor, at most 1, that makes `size` fit in `room`.
float ShrinkFactor(float size, float room) { return size > room ? room / size : 1; }

}  // namespace

/// One object on its way into the area.
struct MoveToFitColliderAnimation::Run {
  Transform& transform;
  Vector2 start;
  TweenHandle tween;
  bool isCalledOff = false;
};

void MoveToFitColliderAnimation::Describe(Fields& fields) {
  EasedAnimation::Describe(fields);
  // Kept so that a delayed glide can hold a handle to this animation and notice when it is gone.
  if (fields.isLoading()) _owner = fields.entity();
  fields.Add("_fitCollider", _fitCollider).Required();
  fields.Add("_maybeScaleDownToFitIn", _maybeScaleDownToFitIn);
}

AnimationDispose MoveToFitColliderAnimation::Animate(Transform& transform, bool isImmediately, Vector3 snapOffset) {
  const Vector3 start = transform.position() + snapOffset;
  _finishPosition = FitPosition(start, BoxOf(transform));
  if (isImmediately || duration() == 0) {
    transform.SetPosition({Vector2(*_finishPosition), start.z + BoxOf(transform).centerOffset.z});
    transform.SetLocalScale({FitScale(transform), transform.localScale().z});
    return NothingToStop;
  }
  const auto run = std::make_shared<Run>(transform, start);
  Spawn(transform.lifetime(), GlideNextFrame(_owner.Into(*this), run));
  // A stop may come before or after the glide begins: the flag prevents one that is still waiting,
  // and the kill ends one that is under way.
  return [run] {
    run->isCalledOff = true;
    run->tween.Kill();
  };
}

Task<> MoveToFitColliderAnimation::GlideNextFrame(Handle<MoveToFitColliderAnimation> animation,
                                                  std::shared_ptr<Run> run) {
  co_await WaitForNextFrame();
  if (animation && !run->isCalledOff) animation->Glide(*run);
}

void MoveToFitColliderAnimation::Glide(Run& run) {
  Transform& transform = run.transform;
  // The area may have moved during the frame that was waited, so the earlier result is replaced.
  _finishPosition = FitPosition(run.start, BoxOf(transform));
  const TweenHandle move = TweenValue(
      transform.lifetime(), [&transform] { return Vector2(transform.position()); },
      [&transform](Vector2 point) { transform.SetPosition({point, transform.position().z}); }, *_finishPosition,
      duration());
  const TweenHandle shrink = TweenPlanarScale(transform, None, FitScale(transform), duration());
  // Joined under one handle, so that a single kill ends both the move and the shrinking.
  run.tween = TweenHandle::Together(transform.lifetime(), {move.SetEase(ease()), shrink.SetEase(ease())});
}

Vector3 MoveToFitColliderAnimation::GetFinalPosition(Vector3, Vector3 snapOffset, Transform& transform) {
  if (!_finishPosition) _finishPosition = FitPosition(transform.position() + snapOffset, BoxOf(transform));
  return *_finishPosition;
}

Bounds MoveToFitColliderAnimation::area() const {
  const auto* box = dynamic_cast<const BoxCollider*>(&*_fitCollider);
  if (!box) return _fitCollider->bounds();
  // A box counts as upright, so that a carrier that swings does not seem to grow.
  const Transform& transform = box->transform();
  // The absolute value keeps the size positive when the carrier is mirrored by a negative scale.
  return {{Vector2(transform.position()) + box->offset(), 0}, {box->size() * std::abs(transform.worldScale().x), 0}};
}

// Works on the centre of the box and turns the result back into an origin at the end. In a room
// from 0 to 10, a box 2 wide may have its centre from 1 to 9, so a centre at 12 goes to 9.
Vector3 MoveToFitColliderAnimation::FitPosition(Vector2 position, const SortingData& box) const {
  const Bounds room = area();
  const Vector2 lowest = room.min() + box.size / 2.f;
  const Vector2 highest = room.max() - box.size / 2.f;
  const Vector2 center = position + Vector2(box.centerOffset);
  // A box larger than the room would put the lower limit above the upper one, so that case must
  // not reach the clamp.
  const float x = box.size.x > room.size.x ? room.center.x : Clamp(center.x, lowest.x, highest.x);
  const float y = box.size.y > room.size.y ? lowest.y : Clamp(center.y, lowest.y, highest.y);
  return Vector3(x, y, 0) - box.centerOffset;
}

Vector2 MoveToFitColliderAnimation::FitScale(const Transform& transform) const {
  using Options = ScaleDownToFitInOptions;
  const Options option = _maybeScaleDownToFitIn ? *_maybeScaleDownToFitIn : Options::None;
  if (option == Options::None) return transform.localScale();
  const Vector3 size = BoxOf(transform).size;
  const Vector3 room = area().size;
  // An axis that need not fit counts as 1, and the smaller factor goes to both axes. For a size of
  // 4 by 2 in a room of 2 by 2, ScaleX and ScaleBoth give 0.5, while ScaleY gives 1.
  return Vector2(std::min(option == Options::ScaleY ? 1 : ShrinkFactor(size.x, room.x),
                          option == Options::ScaleX ? 1 : ShrinkFactor(size.y, room.y)));
}

}  // namespace Vozira
