// The two ways to change how far a sound carries.
#pragma once

#include "game/world/audio_container.h"

namespace Vozira {

/// Gives the range in world units, whatever the width of the view.
struct AudioRangeDistance final : IAudioRangeSettings {
  void Describe(Fields& fields) override;

  float distanceFromCenter = 1;  ///< At this distance it sounds as if at the edge of the view.
  Option<float> overrideFadeOutDistance;
};

/// Stretches the usual range.
struct AudioRangeMultiplier final : IAudioRangeSettings {
  void Describe(Fields& fields) override;

  float distanceMultiplier = 1;
};

}  // namespace Vozira
