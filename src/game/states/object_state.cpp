/*
 * Reads and writes a state's record with the same code, each component under its own letter.
 */
#include "game/states/object_state.h"

namespace Vozira {

void StateRecord::Serialize(RecordFields& fields) {
  fields.AddIfSome("i", pairIndex);
  for (const char letter : std::string_view("xyzrgba")) {
    // A copy, so that an absent letter adds no entry.
    Option<float> component = components.Get(letter);
    fields.AddIfSome({&letter, 1}, component);
    if (component) components[letter] = *component;
  }
}

}  // namespace Vozira
