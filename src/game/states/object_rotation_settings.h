#pragma once

#include "engine/content/asset.h"
#include "engine/tweening/ease.h"

namespace Vozira {

/// An angle for an object to turn to, and how it gets there.
class ObjectRotationSettings final : public Asset {
 public:
  void Describe(Fields& fields) override;

  /// Degrees about z.
  float angle() const { return _angle; }
  /// Seconds.
  float duration() const { return _duration; }
  Ease curve() const { return _curve; }

 private:
  float _angle = 90;
  float _duration = 0.3f;
  Ease _curve = Ease::Linear;
};

}  // namespace Vozira
