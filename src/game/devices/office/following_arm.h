#pragma once

#include <map>
#include <vector>

#include "engine/async/task.h"
#include "engine/scene/transform.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

/// Bends a chain of jointed parts so that its end reaches for a target, as a desk lamp's head follows what is
/// dragged near it, and turns one more part to face a second target. Each joint keeps to its limits.
class FollowingArm final : public ISerializedInteractable {
 public:
  /// A joint whose z angle, relative to its parent's, stays within [min, max] degrees after normalisation to [0, 360).
  struct Node {
    Handle<Transform> transform;
    float min = 0;
    float max = 0;

    void Describe(Fields& fields);
  };

  /// Degrees from a to b in the screen's plane; positive when the turn is clockwise seen from the front.
  static float SignedAngle(Vector3 a, Vector3 b);
  /// Normalises to [0, 360) and clamps.
  static float ClampAngle(float angle, float min, float max);

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

  /// Recomputes the chain when both watched points have moved since the last time.
  void Follow();
  /// One pass over the chain, from the end's parent up to the start.
  void CalculateIK();

 private:
  Task<> CustomUpdate();
  void RotateTowardsTarget(Transform& joint);
  bool IsStartAboveEnd() const;
  /// Whether what it follows is put away, as in the tray, where the arm must not reach: it then stands as it was made.
  bool IsTargetPutAway() const;
  void TakeRestPose();

  Handle<Transform> _rotatedPart;
  Handle<Transform> _rotationTarget;
  Handle<Transform> _startTransform;
  Handle<Transform> _endTransform;
  Handle<Transform> _followTarget;
  int _accuracy = 5;   ///< Passes for each recomputation.
  float _damping = 1;  ///< Share of each joint's correction applied in a pass.
  std::vector<Node> _angleLimits;

  std::map<const Transform*, Node> _nodeCache;
  Vector3 _lastTargetPosition{0, 0, 0};
  Vector3 _lastPartPosition{0, 0, 0};
  std::vector<std::pair<Handle<Transform>, Quaternion>> _restPose;  ///< Each joint's local rotation, as loaded.
  Handle<ObjectInit> _owner;
  TaskSlot _loop;
};

}  // namespace Vozira
