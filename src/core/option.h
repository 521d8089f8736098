#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/equality.h"
#include "core/errors.h"
#include "core/text.h"

namespace Brimvale {

template <class L, class R>
class Either;

/// The type of `None`.
struct NoneType {
  constexpr explicit NoneType(int) {}
};

/// Stands for the empty option of any type.
inline constexpr NoneType None{0};

/// A value that may be absent. It is true in a condition when it holds a value, whatever that value is; reading an
/// empty one throws. It is also a range of no item or one.
template <class T>
class Option {
 public:
  using value_type = T;

  constexpr Option() = default;
  constexpr Option(NoneType) {}

  /// A bare `nullptr` is refused, since it would make a full option: write `None`, or `OptionOf(pointer)`.
  template <class U = T>
    requires(!std::is_same_v<std::remove_cvref_t<U>, Option> && !std::is_same_v<std::remove_cvref_t<U>, NoneType> &&
             !std::is_null_pointer_v<std::remove_cvref_t<U>> && std::is_convertible_v<U, T>)
  constexpr Option(U&& value) : _value(std::in_place, std::forward<U>(value)) {}

  template <class U>
    requires(!std::is_same_v<U, T> && !std::is_convertible_v<Option<U>, T> && std::is_convertible_v<U, T>)
  constexpr Option(Option<U> other) {
    if (other) _value.emplace(*std::move(other));
  }

  constexpr Option(std::in_place_t, T value) : _value(std::in_place, std::move(value)) {}

  constexpr bool isSome() const { return _value.has_value(); }
  constexpr bool isNone() const { return !isSome(); }
  constexpr explicit operator bool() const { return isSome(); }

  constexpr T& operator*() & { return *Checked(); }
  constexpr const T& operator*() const& { return *Checked(); }
  constexpr T operator*() && { return std::move(*Checked()); }
  constexpr T* operator->() { return Checked(); }
  constexpr const T* operator->() const { return Checked(); }

  constexpr T* begin() { return _value ? std::addressof(*_value) : nullptr; }
  constexpr const T* begin() const { return _value ? std::addressof(*_value) : nullptr; }
  constexpr T* end() { return _value ? begin() + 1 : nullptr; }
  constexpr const T* end() const { return _value ? begin() + 1 : nullptr; }

  /// Always writes `value`: an empty option writes T's default.
  constexpr bool ValueOut(T& value) const {
    value = GetOrDefault();
    return isSome();
  }

  constexpr T GetOrElse(T fallback) const {
    if (_value) return *_value;
    return fallback;
  }
  constexpr T GetOrDefault() const { return _value ? *_value : T(); }

  T GetOrThrow(const std::string& message) const {
    if (!_value) throw Exception(message);
    return *_value;
  }

  /// Moves the value out and leaves this option empty.
  constexpr Option Take() { return std::exchange(*this, Option()); }

  /// This option if it is full. Only otherwise is `alternative` called.
  template <class Fn>
  constexpr Option OrElse(Fn&& alternative) const {
    return _value ? *this : Option(alternative());
  }

  /// The first full option of the two. Both are evaluated; `OrElse` is the lazy form.
  friend constexpr Option operator|(Option first, Option second) { return first ? first : second; }

  template <class Fn>
  constexpr auto Map(Fn&& mapper) const {
    using Result = Option<ResultOf<Fn, const T&>>;
    return _value ? Result(std::in_place, std::invoke(mapper, *_value)) : Result();
  }

  template <class Fn>
  constexpr auto FlatMap(Fn&& mapper) const {
    return _value ? std::invoke(mapper, *_value) : ResultOf<Fn, const T&>();
  }

  template <class Fn>
  constexpr Option Filter(Fn&& predicate) const {
    return _value && std::invoke(predicate, *_value) ? *this : Option();
  }

  template <class U, class Fn>
  constexpr auto Zip(const Option<U>& other, Fn&& zipper) const {
    return FlatMap([&](const T& a) { return other.Map([&](const U& b) { return zipper(a, b); }); });
  }

  /// `ifSome(value)`, or else `ifNone`, which is the result itself or a function that makes it.
  template <class IfNone, class IfSomeFn>
  constexpr auto Fold(IfNone&& ifNone, IfSomeFn&& ifSome) const -> ResultOf<IfSomeFn, const T&> {
    if (_value) return std::invoke(ifSome, *_value);
    if constexpr (std::is_invocable_r_v<ResultOf<IfSomeFn, const T&>, IfNone>) {
      return ifNone();
    } else {
      return std::forward<IfNone>(ifNone);
    }
  }

  /// Calls the one function that fits which of the two options are full.
  template <class U>
  constexpr auto Fold2(const Option<U>& other, auto&& ifNone, auto&& ifSome, auto&& onlyA, auto&& onlyB) const
      -> decltype(ifNone()) {
    if (_value) return other ? ifSome(*_value, *other) : onlyA(*_value);
    return other ? onlyB(*other) : ifNone();
  }

  constexpr void VoidFold(auto&& ifNone, auto&& ifSome) const {
    if (!_value) return void(ifNone());
    std::invoke(ifSome, *_value);
  }

  constexpr void IfSome(auto&& action) const {
    if (_value) std::invoke(action, *_value);
  }

  /// The value as a left, or else `right()` as a right. Needs core/either.h, as does `ToRight`.
  template <class Fn>
  auto ToLeft(Fn&& right) const {
    using Result = Either<T, ResultOf<Fn>>;
    return _value ? Result::Left(*_value) : Result::Right(right());
  }

  template <class Fn>
  auto ToRight(Fn&& left) const {
    using Result = Either<ResultOf<Fn>, T>;
    return _value ? Result::Right(*_value) : Result::Left(left());
  }

  constexpr bool operator==(const Option& other) const
    requires Equatable<T>
  {
    return _value && other._value ? AreEqual(*_value, *other._value) : isSome() == other.isSome();
  }
  constexpr bool operator==(NoneType) const { return isNone(); }

  std::size_t Hash() const { return _value ? HashOf(*_value, true) : 0; }
  std::string ToString() const { return _value ? "Some(" + ToText(*_value) + ")" : "None"; }

 private:
  constexpr T* Checked() { return const_cast<T*>(std::as_const(*this).Checked()); }

  constexpr const T* Checked() const {
    if (!_value) ThrowNullReference("An empty option was read.");
    return std::addressof(*_value);
  }

  std::optional<T> _value;
};

/// The option that holds `value`, even if that is null.
template <class T>
constexpr Option<std::decay_t<T>> Some(T&& value) {
  return {std::in_place, std::forward<T>(value)};
}

/// The option that holds a pointer or handle, and is empty if that is null or dead.
template <class Pointer>
constexpr Option<Pointer> OptionOf(Pointer pointer) {
  return pointer ? Some(std::move(pointer)) : Option<Pointer>();
}

}  // namespace Brimvale
