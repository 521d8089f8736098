#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace Brimvale {

/// The two local positions between which a dock slides.
struct DockSlide {
  void Describe(Fields& fields);
  /// Takes over from a slide that is running, whose action then never runs.
  void Start(Vector3 target, std::function<void()> onArrival, float delaySeconds = 0) const;
  Vector3 place(bool visible) const { return visible ? m_Visible : m_Hidden; }

  Handle<Transform> m_Transform;
  Vector3 m_Hidden{0, 0, 0};
  Vector3 m_Visible{0, 0, 0};
  float m_Time = 1;  ///< Larger is slower; not seconds.
};

}  // namespace Brimvale
