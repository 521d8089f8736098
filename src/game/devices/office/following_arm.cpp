/*
 * Bends a chain of joints by cyclic coordinate descent, so that its end approaches a target, and
 * turns a separate part towards another point. Post-load checks the chain, remembers its rest pose
 * and starts a loop that looks at the scene once a frame. Each recomputation makes several passes
 * from the joint nearest the end up to the start. While the target is put away, the chain is held
 * in its rest pose instead.
 */
#include "game/devices/office/following_arm.h"

#include <cmath>
#include <numbers>

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_init.h"

namespace Vozira {
namespace {

constexpr float kMovedSquared = 9.9999997e-06f;  ///< Squared world units that count as a move.
// Compared with the product of two lengths; below it, one offset is too short to give a direction,
// and the angle is taken as 0.
constexpr float kParallel = 1e-15f;
constexpr float kFullTurn = 360;
constexpr float kFacingOffset = 90;  ///< Degrees that turn a part's down axis onto the target.
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

float SquaredDistance(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return glm::dot(d, d);
}

/// The part of a world offset that lies in the plane of the screen. The arm bends in that plane, and what it reaches
/// for is often sorted to another depth than its own joints.
Vector3 OnScreen(Vector3 offset) { return {offset.x, offset.y, 0}; }

const Transform& RootOf(const Transform& transform) {
  const Transform* root = &transform;
  while (root->parent()) root = root->parent();
  return *root;
}

}  // namespace

void FollowingArm::Node::Describe(Fields& fields) {
  fields.Add("Transform", transform).Required();
  fields.Add("min", min);
  fields.Add("max", max);
}

// From (1, 0) to (0, -1) the result is 90, and to (0, 1) it is -90. The cosine is clamped because
// rounding can push it just past 1, where acos gives NaN.
float FollowingArm::SignedAngle(Vector3 a, Vector3 b) {
  const float d = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  const float unsigned_ = d < kParallel ? 0 : std::acos(std::clamp(glm::dot(a, b) / d, -1.f, 1.f)) * kDegrees;
  return glm::cross(a, b).z <= 0 ? unsigned_ : -unsigned_;
}

// An angle of -30 becomes 330, so limits of 0 to 90 turn it into 90. The minimum must not exceed
// the maximum.
float FollowingArm::ClampAngle(float angle, float min, float max) {
  const float normalised = std::fmod(std::abs(std::fmod(angle, kFullTurn) + kFullTurn), kFullTurn);
  return std::clamp(normalised, min, max);
}

void FollowingArm::Describe(Fields& fields) {
  fields.Add("_rotatedPart", _rotatedPart).Required();
  fields.Add("_rotationTarget", _rotationTarget).Required();
  fields.Add("_startTransform", _startTransform).Required();
  fields.Add("_endTransform", _endTransform).Required();
  fields.Add("_followTarget", _followTarget).Required();
  fields.Add("_accuracy", _accuracy);
  fields.Add("_damping", _damping);
  fields.Add("angleLimits", _angleLimits);
}

void FollowingArm::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _owner = Handle<ObjectInit>(init);
}

void FollowingArm::PostLoad(const PostLoadInitCommonArgs&) {
  // When a joint is listed twice, its first limits are kept.
  for (const Node& node : _angleLimits) _nodeCache.try_emplace(node.transform.get(), node);
  if (!IsStartAboveEnd()) {
    Log::Error("FollowingArm: the chain's start is not above its end, so the arm stays as it is.");
    return;
  }
  // Runs from the end up to and including the start. The check above guarantees that the walk
  // meets the start; otherwise it would run past the root onto a null parent.
  for (Transform* t = _endTransform.get(); t != _startTransform->parent(); t = t->parent()) {
    _restPose.emplace_back(*t, t->localRotation());
  }
  if (_owner) _loop.Start(_owner->lifetime(), CustomUpdate());
}

// The start must be a strict ancestor: an end that is its own start does not count.
bool FollowingArm::IsStartAboveEnd() const {
  for (const Transform* t = _endTransform->parent(); t; t = t->parent()) {
    if (t == _startTransform.get()) return true;
  }
  return false;
}

// A target that belongs to no object counts as not put away. Inactive parents are searched too.
bool FollowingArm::IsTargetPutAway() const {
  const auto* holder = _followTarget->entity().GetComponentInParent<InteractableObjectHolder>(Inactive::Include);
  const ObjectInit* target = holder ? holder->interactableInit() : nullptr;
  return target && target->maybeSpecialLocationRx().value().isSome();
}

// Local rotations bring the chain back to its shape however the device itself has moved. The
// infinite positions make the next distances infinite, which passes the movement test.
void FollowingArm::TakeRestPose() {
  for (const auto& [joint, rotation] : _restPose) {
    if (joint) joint->SetLocalRotation(rotation);
  }
  // Back in the room, what it follows is reached for again wherever it is.
  _lastTargetPosition = _lastPartPosition = Vector3(kInfinity);
}

// Ends with the arm's object.
Task<> FollowingArm::CustomUpdate() {
  while (true) {
    // Waiting until after the late updates takes in the moves that they made in this frame.
    co_await WaitForNextFrame(Phase::AfterLateUpdate);
    Follow();
  }
}

void FollowingArm::Follow() {
  const Vector3 target = _rotationTarget->position();
  const Vector3 part = _rotatedPart->position();
  if (IsTargetPutAway()) return TakeRestPose();
  if (SquaredDistance(target, _lastTargetPosition) <= kMovedSquared ||
      SquaredDistance(part, _lastPartPosition) <= kMovedSquared) {
    return;
  }
  for (int i = 0; i < _accuracy; ++i) CalculateIK();
  // Set after the passes, because turning the joints above the end turns the end as well.
  _endTransform->SetRotation(_followTarget->rotation());
  // Stored after a recomputation and not each frame, so small moves add up until they count.
  _lastTargetPosition = target;
  _lastPartPosition = part;
  // For a target straight below, atan2 gives -90 and the offset brings the part to 0.
  _rotatedPart->SetAngle(std::atan2(target.y - part.y, target.x - part.x) * kDegrees + kFacingOffset);
}

void FollowingArm::CalculateIK() {
  if (!IsStartAboveEnd()) return;
  for (Transform* joint = _endTransform->parent(); joint; joint = joint->parent()) {
    RotateTowardsTarget(*joint);
    if (joint == _startTransform.get()) return;
  }
}

// With the end to the right of the joint and the target above it, the signed angle is -90, so a
// damping of 1 adds 90 degrees and 0.5 adds 45. The end's position is read afresh for each joint,
// since the previous one has just moved it.
void FollowingArm::RotateTowardsTarget(Transform& joint) {
  const Vector3 pivot = joint.position();
  float angle = SignedAngle(OnScreen(_endTransform->position() - pivot), OnScreen(_followTarget->position() - pivot));
  // A root mirrored in x reverses the sense in which a turn appears on screen.
  if (RootOf(joint).localScale().x < 0) angle = -angle;
  float z = joint.angle() - _damping * angle;
  if (const auto node = _nodeCache.find(&joint); node != _nodeCache.end()) {
    const float parentZ = joint.parent() ? joint.parent()->angle() : 0;
    // Limits apply relative to the parent: with the parent at 30, a wanted 100 and limits of 0 to
    // 45, the relative 70 becomes 45 and the joint ends at 75. A joint without limits skips this.
    z = parentZ + ClampAngle(z - parentZ, node->second.min, node->second.max);
  }
  joint.SetAngle(z);
}

}  // namespace Vozira
