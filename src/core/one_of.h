#pragma once

#include <variant>

#include "core/option.h"

namespace Brimvale {

/// Which alternative a OneOf holds.
enum class OneOfCase { A, B, C };

/// Exactly one of three alternatives. It starts as the first, holding that type's default.
template <class A, class B, class C>
class OneOf {
  using Variant = std::variant<A, B, C>;

 public:
  OneOf() = default;

  /// From a value that fits just one alternative. Otherwise name it with `OfA`, `OfB` or `OfC`.
  template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, OneOf> && std::is_convertible_v<U, Variant>)
  OneOf(U&& value) : _value(std::forward<U>(value)) {}

  static OneOf OfA(A a) { return Variant(std::in_place_index<0>, std::move(a)); }
  static OneOf OfB(B b) { return Variant(std::in_place_index<1>, std::move(b)); }
  static OneOf OfC(C c) { return Variant(std::in_place_index<2>, std::move(c)); }

  OneOfCase which() const { return static_cast<OneOfCase>(_value.index()); }
  bool IsA() const { return which() == OneOfCase::A; }
  bool IsB() const { return which() == OneOfCase::B; }
  bool IsC() const { return which() == OneOfCase::C; }

  Option<A> AsA() const { return IsA() ? Some(std::get<0>(_value)) : Option<A>(); }
  Option<B> AsB() const { return IsB() ? Some(std::get<1>(_value)) : Option<B>(); }
  Option<C> AsC() const { return IsC() ? Some(std::get<2>(_value)) : Option<C>(); }

  auto Fold(auto&& ifA, auto&& ifB, auto&& ifC) const {
    return IsA() ? ifA(std::get<0>(_value)) : IsB() ? ifB(std::get<1>(_value)) : ifC(std::get<2>(_value));
  }

  void VoidFold(auto&& ifA, auto&& ifB, auto&& ifC) const {
    Fold([&](const A& a) { ifA(a); }, [&](const B& b) { ifB(b); }, [&](const C& c) { ifC(c); });
  }

  /// The held value where it lies, for `std::visit` and `std::get`.
  Variant& variant() { return _value; }
  const Variant& variant() const { return _value; }

  std::string ToString() const {
    return std::visit([&](const auto& held) { return FormatText("{}({})", which(), held); }, _value);
  }

 private:
  Variant _value;
};

}  // namespace Brimvale
