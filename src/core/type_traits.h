// Questions about types that several generic headers ask.
#pragma once

#include <glm/fwd.hpp>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/namespaces.h"

namespace Brimvale {

template <class T, template <class...> class Template>
inline constexpr bool kIsInstanceOf = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIsInstanceOf<Template<Args...>, Template> = true;

/// `T` is `Template<...>`, whatever its const and reference.
template <class T, template <class...> class Template>
concept InstanceOf = kIsInstanceOf<std::remove_cvref_t<T>, Template>;

template <class T>
concept PairOrTuple = InstanceOf<T, std::pair> || InstanceOf<T, std::tuple>;

template <class T>
concept AnyPointer = std::is_pointer_v<T> || InstanceOf<T, std::shared_ptr> || InstanceOf<T, std::unique_ptr>;

template <class T>
inline constexpr bool kIsMathVector = std::is_same_v<T, glm::quat>;
template <glm::length_t N, class Scalar>
inline constexpr bool kIsMathVector<glm::vec<N, Scalar>> = true;

/// What `Fn` returns for `Args`, as a value.
template <class Fn, class... Args>
using ResultOf = std::remove_cvref_t<std::invoke_result_t<Fn, Args...>>;

}  // namespace Brimvale
