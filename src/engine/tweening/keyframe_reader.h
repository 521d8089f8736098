/*
 * Turns a content list into the ordered keys that `SampleKeys` relies on, and fails on an empty
 * list, a malformed key or a time that runs backwards.
 */
#pragma once

#include "engine/content/fields.h"
#include "engine/tweening/keyframe.h"

namespace Engine {

/// Reads a list of `[time, value]` or `[time, value, ease]` in order of time.
template <class T, class ReadValue>
std::vector<Keyframe<T>> ReadKeys(const FieldValue& list, ReadValue readValue, Ease defaultEase = Ease::Linear) {
  if (!list.isList() || list.size() == 0) list.Fail("expected a list of keys");
  std::vector<Keyframe<T>> keys;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const FieldValue key = list[i];
    if (!key.isList() || key.size() < 2 || key.size() > 3) key.Fail("expected [time, value] or [time, value, ease]");
    const float time = key[0].AsFloat();
    // Equal times pass, since two keys at one time make a jump.
    if (!keys.empty() && time < keys.back().time) key.Fail("the keys must be in order of time");
    // `std::invoke` lets `readValue` be a member function of `FieldValue` as well as a plain
    // callable.
    keys.push_back({time, std::invoke(readValue, key[1]), key.size() == 3 ? key[2].As<Ease>() : defaultEase});
  }
  return keys;
}

}  // namespace Engine
