/*
 * Turns a content value into a curve, taking text as an ease name and leaving the checks of
 * anything else to `ReadKeys`.
 */
#include "engine/tweening/animation_curve.h"

#include "engine/tweening/keyframe_reader.h"

namespace Engine {

void FieldReader<AnimationCurve>::Read(const FieldValue& value, AnimationCurve& target) {
  target = value.isText() ? AnimationCurve::Of(value.As<Ease>())
                          : AnimationCurve{ReadKeys<float>(value, &FieldValue::AsFloat)};
}

}  // namespace Engine
