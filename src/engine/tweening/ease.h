#pragma once

#include "core/namespaces.h"

namespace Engine {

/// How a tween spreads its change over its time. Content may name an ease by its number, so the order is fixed.
enum class Ease {
  Unset,  ///< Stands for `kDefaultEase`.
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Makes a back ease overshoot by a tenth.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// Tunes the back, elastic and flash eases; the others ignore it.
struct EaseShape {
  /// Back: how far it overshoots. Elastic: its amplitude, from 1. Flash: how often it goes there and back first.
  float overshootOrAmplitude = kDefaultOvershoot;
  /// Elastic: one swing as a share of the duration, or 0 for the usual 0.3.
  float period = 0;

  bool operator==(const EaseShape&) const = default;
};

/// The share of the change made after `progress` of the time. Exactly 0 up to 0 and exactly 1 from 1 on.
float Eased(Ease ease, float progress, EaseShape shape = {});

}  // namespace Engine
