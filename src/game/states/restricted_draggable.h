#pragma once

#include <memory>

#include "core/min_max.h"
#include "game/states/wrapped_draggable.h"

namespace Engine {
class TextMesh;
}

namespace Vozira {

/// Hears where in its box a restricted draggable is.
class IRestrictedDraggableBehaviour {
 public:
  virtual ~IRestrictedDraggableBehaviour() = default;

  virtual void Describe(Fields&) {}
  /// Each is from 0 to 1, and 0 on an axis that is locked.
  virtual void UpdatePosition(float relativeX, float relativeY) = 0;
};

/// For a part that only slides.
class RestrictedDraggableBehaviourEmpty final : public IRestrictedDraggableBehaviour {
 public:
  void UpdatePosition(float, float) override {}
};

/// The reading of a height gauge.
class RestrictedDraggableHeightDisplay final : public IRestrictedDraggableBehaviour {
 public:
  void Describe(Fields& fields) override;
  void UpdatePosition(float relativeX, float relativeY) override;

 private:
  float _totalHeight = 0;  ///< What it reads at the top.
  Handle<TextMesh> _displayText;
};

/// A lever or a slider: it can be dragged only within a box around its starting point.
class RestrictedDraggable final : public WrappedDraggable {
 public:
  void Describe(Fields& fields) override;
  /// Reports where it stands. One that was placed outside its box stays there until it is dragged.
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  void ApplyPosition(Vector2 position) override;

 private:
  Vector2 ClampAndReport(Vector2 displacement) const;

  Handle<Transform> _startingPoint;
  std::unique_ptr<IRestrictedDraggableBehaviour> _dragBehaviour;
  MinMaxFloat _allowedMovementY;  ///< World units from the starting point.
  MinMaxFloat _allowedMovementX;
};

}  // namespace Vozira
