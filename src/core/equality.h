// The equality and hash that options, cells and containers use unless told otherwise.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <vector>

#include "core/type_traits.h"

namespace Brimvale {

// The standard containers declare `==` whatever they hold, so their elements are asked instead.
template <class T>
inline constexpr bool kHasEquality = requires(const T& value) { static_cast<bool>(value == value); };
template <class T>
inline constexpr bool kHasEquality<std::vector<T>> = kHasEquality<T>;
template <class A, class B>
inline constexpr bool kHasEquality<std::pair<A, B>> =
    kHasEquality<std::remove_cvref_t<A>> && kHasEquality<std::remove_cvref_t<B>>;
template <class... Ts>
inline constexpr bool kHasEquality<std::tuple<Ts...>> = (kHasEquality<std::remove_cvref_t<Ts>> && ...);

template <class T>
concept Equatable = kHasEquality<std::remove_cvref_t<T>>;

/// Exact `==`, except that NaN equals NaN, also inside vectors, tuples and lists: writing NaN twice is no change.
template <Equatable T>
constexpr bool AreEqual(const T& a, const T& b) {
  if constexpr (std::floating_point<T>) {
    return a == b || (a != a && b != b);
  } else if constexpr (kIsMathVector<T>) {
    for (int axis = 0; axis < T::length(); ++axis) {
      if (!AreEqual(a[axis], b[axis])) return false;
    }
    return true;
  } else if constexpr (PairOrTuple<T>) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return (AreEqual(std::get<I>(a), std::get<I>(b)) && ...);
    }(std::make_index_sequence<std::tuple_size_v<T>>());
  } else if constexpr (InstanceOf<T, std::vector>) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), AreEqual<typename T::value_type>);
  } else {
    return static_cast<bool>(a == b);
  }
}

/// `AreEqual` as a function object. Using it on a type without equality does not compile.
template <class T>
struct DefaultEq {
  constexpr bool operator()(const T& a, const T& b) const {
    static_assert(Equatable<T>, "This type has no ==. Give it one, or pass a comparer.");
    return AreEqual(a, b);
  }
};

/// A hash of the values in their order, consistent with `AreEqual`. A type joins in with a `Hash()` method or a
/// `std::hash`.
template <class... Ts>
std::size_t HashOf(const Ts&... values);

/// `HashOf` as a function object.
template <class T>
struct DefaultHash {
  std::size_t operator()(const T& value) const {
    if constexpr (requires { value.Hash(); }) {
      return value.Hash();
    } else if constexpr (std::floating_point<T>) {
      return value != value ? 0 : std::hash<T>()(value);
    } else if constexpr (kIsMathVector<T>) {
      std::size_t hash = 0;
      for (int axis = 0; axis < T::length(); ++axis) hash = HashOf(hash, value[axis]);
      return hash;
    } else if constexpr (PairOrTuple<T>) {
      return std::apply([](const auto&... parts) { return HashOf(parts...); }, value);
    } else if constexpr (std::is_empty_v<T>) {
      return 0;
    } else {
      return std::hash<T>()(value);
    }
  }
};

template <class... Ts>
std::size_t HashOf(const Ts&... values) {
  [[maybe_unused]] constexpr std::size_t kMultiplier = 397;
  std::size_t hash = 0;
  ((hash = (hash * kMultiplier) ^ DefaultHash<Ts>()(values)), ...);
  return hash;
}

}  // namespace Brimvale
