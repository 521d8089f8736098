#pragma once

#include <functional>

#include "core/namespaces.h"

namespace Quillkit {

/// From the share of the time that has passed to the share of the change. Neither is kept between 0 and 1.
using EaseFunction = std::function<float(float)>;

/// The eases of timelines.
namespace Eases {

float linear(float p);
float quadIn(float p), quadOut(float p), quadInOut(float p);
float cubicIn(float p), cubicOut(float p), cubicInOut(float p);
float quartIn(float p), quartOut(float p), quartInOut(float p);
float quintIn(float p), quintOut(float p), quintInOut(float p);
float sineIn(float p), sineOut(float p), sineInOut(float p);
float circularIn(float p), circularOut(float p), circularInOut(float p);
float expoIn(float p), expoOut(float p), expoInOut(float p);
float elasticIn(float p), elasticOut(float p), elasticInOut(float p);
float backIn(float p), backOut(float p), backInOut(float p);
float bounceIn(float p), bounceOut(float p), bounceInOut(float p);

/// Rises to 1, swings to and fro ever less, and ends at 0. `elasticity` is how far it swings below 0.
EaseFunction punch(int vibrato, float elasticity);

}  // namespace Eases
}  // namespace Quillkit
