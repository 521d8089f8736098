#pragma once

#include <vector>

#include "engine/scene/transform.h"
#include "game/objects/cable.h"
#include "game/objects/capabilities/traits.h"
#include "game/objects/serialized_interactable.h"

namespace Engine {
class LineRenderer;
}

namespace Vozira {

/// Draws a cable between two points of its object, like the lead of a telephone. It works only while it is touched or
/// still moving, and is not saved.
class WireElement final : public ISerializedInteractable,
                          public IWireElement,
                          public IUpdatable,
                          public IFixedUpdatable {
 public:
  void Describe(Fields& fields) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

  void Update() override;
  void FixedUpdate() override;
  void Touching(bool touchHeld) override;
  /// Hidden, it draws nothing. Shown, it hangs afresh between where its ends are now.
  void SetShown(bool isShown);

 private:
  void Lay();
  bool ShouldSimulate() const;
  void Draw();

  Handle<Transform> _dragTransform;
  Handle<Transform> _endTransform;  ///< Its z is the cable's.
  Handle<LineRenderer> _lineRendererBack;
  CableSettings _settings;

  Option<Cable> _cable;
  std::vector<Vector3> _linePositions;
  float _isTouchedUntilSeconds = 0;
};

}  // namespace Vozira
