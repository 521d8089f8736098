#pragma once

#include "core/min_max.h"
#include "engine/render/camera.h"

namespace Brimvale {

/// Keeps its entity at the middle of a camera's view, along the chosen axes.
class PhysicsCenterRect final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnLateUpdate() override;

  void SetMainCamera(Camera& camera) { m_Camera = camera; }

 private:
  bool m_X = false;
  bool m_Y = false;
  MinMaxFloat m_MinMax;  ///< Limits x only.
  Handle<Camera> m_Camera;
};

}  // namespace Brimvale
