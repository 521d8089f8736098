// How things ride on a finger and how they come down. Many objects share each of these.
#pragma once

#include "core/math.h"
#include "engine/content/asset.h"
#include "engine/tweening/animation_curve.h"

namespace Vozira {

/// Lifts a carried thing clear of the finger, so that the child can see it.
struct OffsetSettings final : Asset {
  void Describe(Fields& fields) override;

  bool applyOffsetWhenDragging = true;
  float verticalOffset = 0.5f;  ///< From the finger up to the thing's bottom edge.
  float horizontalOffset = 0;
  float offsetDuration = 0.2f;  ///< In seconds. The pick-up scale takes as long.
  AnimationCurve offsetCurve = AnimationCurve::Of(Ease::InOutQuad);
};

/// The drop and the slide of a thing that has been let go. Speeds are world units a second.
class FallDownSettings final : public Asset {
 public:
  void Describe(Fields& fields) override;

  float fallDownSpeedY() const { return _fallDownSpeedY; }
  const AnimationCurve& fallDownCurveY() const { return _fallDownCurveY; }
  float fallDownSpeedX() const { return _separateAxes ? _fallDownSpeedX : _fallDownSpeedY; }
  const AnimationCurve& fallDownCurveX() const { return _separateAxes ? _fallDownCurveX : _fallDownCurveY; }
  /// The less there is, the further a throw carries.
  float friction() const { return _friction; }
  float force() const { return 1 / _friction; }

 private:
  bool _separateAxes = false;
  float _fallDownSpeedY = 10;
  AnimationCurve _fallDownCurveY = AnimationCurve::Of(Ease::InQuad);
  float _friction = 1;
  float _fallDownSpeedX = 10;
  AnimationCurve _fallDownCurveX = AnimationCurve::Of(Ease::OutQuad);
};

}  // namespace Vozira
