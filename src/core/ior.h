#pragma once

#include "core/option.h"

namespace Brimvale {

/// Which sides an Ior holds.
enum class IorCase { Left, Right, Both };

/// An inclusive or: a left value, a right value or both, but never neither. It starts as a left holding L's default.
template <class L, class R>
class Ior {
 public:
  Ior() : _left(Some(L())) {}

  static Ior Left(L left) { return {Some(std::move(left)), None}; }
  static Ior Right(R right) { return {None, Some(std::move(right))}; }
  static Ior Both(L left, R right) { return {Some(std::move(left)), Some(std::move(right))}; }

  /// Holds what the two options hold; empty if both are.
  static Option<Ior> A(Option<L> left, Option<R> right) {
    if (!left && !right) return None;
    return Ior(std::move(left), std::move(right));
  }

  IorCase which() const { return !_right ? IorCase::Left : !_left ? IorCase::Right : IorCase::Both; }

  const Option<L>& Left() const { return _left; }
  const Option<R>& Right() const { return _right; }
  Option<L> OnlyLeft() const { return _right ? Option<L>() : _left; }
  Option<R> OnlyRight() const { return _left ? Option<R>() : _right; }

  /// With both sides held, the left one is taken.
  auto FoldLeft(auto&& ifLeft, auto&& ifRight) const { return _left ? ifLeft(*_left) : ifRight(*_right); }

  template <class Fn>
  auto MapLeft(Fn&& mapper) const {
    return *Ior<ResultOf<Fn, const L&>, R>::A(_left.Map(mapper), _right);
  }

  std::string ToString() const {
    if (_left && _right) return FormatText("Both({}, {})", *_left, *_right);
    return _left ? FormatText("Left({})", *_left) : FormatText("Right({})", *_right);
  }

 private:
  Ior(Option<L> left, Option<R> right) : _left(std::move(left)), _right(std::move(right)) {}

  Option<L> _left;
  Option<R> _right;
};

}  // namespace Brimvale
