/*
 * Reads a gradient from content, as keys or as plain colours, then moves each colour's alpha into
 * a key of its own.
 */
#include "engine/tweening/gradient.h"

#include "engine/tweening/keyframe_reader.h"

namespace Engine {
namespace {

std::vector<Keyframe<Color>> SpreadEvenly(const std::vector<Color>& colors) {
  std::vector<Keyframe<Color>> keys;
  keys.reserve(colors.size());
  const auto last = static_cast<float>(colors.size() - 1);
  // The size before the push is this colour's index, so three colours land at 0, 0.5 and 1.
  for (const Color& color : colors) keys.push_back({InverseLerp(0, last, static_cast<float>(keys.size())), color});
  return keys;
}

}  // namespace

void FieldReader<Gradient>::Read(const FieldValue& value, Gradient& target) {
  // The first entry decides the form. An empty list goes to `ReadKeys`, which fails it.
  const bool hasOnlyColors = value.isList() && value.size() > 0 && value[0].isText();
  target = {hasOnlyColors ? SpreadEvenly(value.As<std::vector<Color>>())
                          : ReadKeys<Color>(value, &FieldValue::As<Color>)};
  for (Keyframe<Color>& key : target.colorKeys) {
    target.alphaKeys.push_back({key.time, std::exchange(key.value.a, 1.f), key.ease});
  }
}

}  // namespace Engine
