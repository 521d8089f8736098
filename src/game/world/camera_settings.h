#pragma once

#include "core/duration.h"
#include "engine/content/asset.h"
#include "engine/tweening/animation_curve.h"
#include "engine/tweening/ease.h"

namespace Vozira {

/// How the game camera glides, springs back and changes storey.
struct CameraSettings final : Asset {
  /// Straight to the new storey, or first sideways and then up or down.
  enum class FloorSwitchAnimation { Diagonal = 0, LShape = 1 };

  void Describe(Fields& fields) override;

  float inertia = 0.95f;    ///< Share of the glide's speed that is left after each frame.
  int touchesCount = 5;     ///< How many of a finger's last steps make the speed of the glide.
  float snapBackSpeed = 2;  ///< World units a second.
  Ease snapBackEase = Ease::InOutQuad;
  Duration changeFloorDuration{2};
  float changeFloorSpeedLShape = 2;  ///< World units a second, on the sideways leg.
  Ease changeFloorEase = Ease::InOutQuad;
  FloorSwitchAnimation floorSwitchAnimation = FloorSwitchAnimation::Diagonal;
};

/// How the view scrolls while an object is held near its edge. Distances are shares of its width, from that edge.
struct CameraAutoscrollSettings {
  void Describe(Fields& fields);
  /// World units a second for an object at this viewport x; negative to the left.
  float SpeedAt(float viewportX) const;

  float startDistance = 0.15f;
  float maxSpeedDistance = 0.05f;
  AnimationCurve speedIncreaseCurve = AnimationCurve::Of(Ease::Linear);
  float movespeed = 10;
};

}  // namespace Vozira
