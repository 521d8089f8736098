// Small ways into and out of options.
#pragma once

#include "core/option.h"

namespace Brimvale {

/// The value if `condition` holds. Given a function in place of a value, it calls that only then.
template <class T>
auto Opt(bool condition, T&& valueOrGetter) {
  if constexpr (std::is_invocable_v<T>) {
    return condition ? Some(valueOrGetter()) : Option<ResultOf<T>>();
  } else {
    return condition ? Some(std::forward<T>(valueOrGetter)) : Option<std::decay_t<T>>();
  }
}

/// A copy of the key's value in any map.
template <class Map>
Option<typename Map::mapped_type> Get(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  if (found == map.end()) return None;
  return Some(found->second);
}

template <class T>
bool Exists(const Option<T>& option, auto&& predicate) {
  return option && std::invoke(predicate, *option);
}

template <class T>
Option<T> Flatten(const Option<Option<T>>& nested) {
  return nested.GetOrDefault();
}

/// The object as a `Derived`, if it is one. Null is none.
template <class Derived, class Base>
Option<Derived*> TryDownCast(Base* object) {
  return OptionOf(dynamic_cast<Derived*>(object));
}

template <class Derived, class Base>
Option<std::shared_ptr<Derived>> TryDownCast(const std::shared_ptr<Base>& object) {
  return OptionOf(std::dynamic_pointer_cast<Derived>(object));
}

inline bool IsNoneOrTrue(const Option<bool>& option) { return option.GetOrElse(true); }
inline bool IsNoneOrFalse(const Option<bool>& option) { return !option.GetOrElse(false); }

}  // namespace Brimvale
