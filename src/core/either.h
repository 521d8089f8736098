#pragma once

#include <variant>

#include "core/option.h"

namespace Brimvale {

/// One of two alternatives. As the result of something that can fail, the left is the failure and the right the value.
/// It starts as a right holding R's default.
template <class L, class R>
class Either {
  // The right comes first, which makes it the variant's default.
  using Variant = std::variant<R, L>;
  static constexpr std::size_t kRight = 0;
  static constexpr std::size_t kLeft = 1;

 public:
  Either() = default;

  /// From a value that fits just one side. Where it fits both, name the side with `Left` or `Right`.
  template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, Either> && std::is_convertible_v<U, Variant>)
  Either(U&& value) : _value(std::forward<U>(value)) {}

  static Either Left(L left) { return Either(std::in_place_index<kLeft>, std::move(left)); }
  static Either Right(R right) { return Either(std::in_place_index<kRight>, std::move(right)); }

  bool isLeft() const { return _value.index() == kLeft; }
  bool isRight() const { return !isLeft(); }

  Option<L> LeftValue() const { return isLeft() ? Some(GetLeftOrThrow()) : Option<L>(); }
  Option<R> RightValue() const { return isRight() ? Some(GetRightOrThrow()) : Option<R>(); }

  /// These always write their arguments: the side that is not held gets its default.
  bool LeftValueOut(L& left) const { return LeftValue().ValueOut(left); }
  bool RightValueOut(R& right) const { return RightValue().ValueOut(right); }
  /// True for a right value.
  bool ValueOut(L& left, R& right) const {
    LeftValueOut(left);
    return RightValueOut(right);
  }

  const L& GetLeftOrThrow() const {
    if (isRight()) throw Exception("Should be left value, but was right(" + ToText(std::get<kRight>(_value)));
    return std::get<kLeft>(_value);
  }

  const R& GetRightOrThrow() const {
    if (isLeft()) throw Exception("Should be right value, but was left(" + ToText(std::get<kLeft>(_value)));
    return std::get<kRight>(_value);
  }

  L& GetLeftOrThrow() { return const_cast<L&>(std::as_const(*this).GetLeftOrThrow()); }
  R& GetRightOrThrow() { return const_cast<R&>(std::as_const(*this).GetRightOrThrow()); }

  auto Fold(auto&& ifLeft, auto&& ifRight) const {
    return isLeft() ? std::invoke(ifLeft, std::get<kLeft>(_value)) : std::invoke(ifRight, std::get<kRight>(_value));
  }

  void VoidFold(auto&& ifLeft, auto&& ifRight) const {
    Fold([&](const L& left) { ifLeft(left); }, [&](const R& right) { ifRight(right); });
  }

  template <class Fn>
  auto FlatMapLeft(Fn&& mapper) const {
    return Fold(mapper, ResultOf<Fn, const L&>::Right);
  }

  template <class Fn>
  auto FlatMapRight(Fn&& mapper) const {
    return Fold(ResultOf<Fn, const R&>::Left, mapper);
  }

  template <class Fn>
  auto MapLeft(Fn&& mapper) const {
    return FlatMapLeft([&](const L& left) { return Either<ResultOf<Fn, const L&>, R>::Left(mapper(left)); });
  }

  template <class Fn>
  auto MapRight(Fn&& mapper) const {
    return FlatMapRight([&](const R& right) { return Either<L, ResultOf<Fn, const R&>>::Right(mapper(right)); });
  }

  bool operator==(const Either& other) const
    requires Equatable<L> && Equatable<R>
  {
    if (isLeft() != other.isLeft()) return false;
    return Fold([&](const L& left) { return AreEqual(left, std::get<kLeft>(other._value)); },
                [&](const R& right) { return AreEqual(right, std::get<kRight>(other._value)); });
  }

  std::size_t Hash() const {
    const auto hash = [&](const auto& held) { return HashOf(isLeft(), held); };
    return Fold(hash, hash);
  }

  std::string ToString() const {
    const auto text = [&](const auto& held) { return FormatText(isLeft() ? "Left({})" : "Right({})", held); };
    return Fold(text, text);
  }

 private:
  template <std::size_t Side, class U>
  Either(std::in_place_index_t<Side> side, U&& value) : _value(side, std::forward<U>(value)) {}

  Variant _value;
};

/// `AsLeft<R>(value)` and `AsRight<L>(value)` name only the other side's type.
template <class R, class L>
Either<L, R> AsLeft(L left) {
  return Either<L, R>::Left(std::move(left));
}

template <class L, class R>
Either<L, R> AsRight(R right) {
  return Either<L, R>::Right(std::move(right));
}

}  // namespace Brimvale
