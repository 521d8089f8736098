// How the core's value types are written in content. Each has a short form, and also loads from its long stored form.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "core/duration.h"
#include "core/either.h"
#include "core/ior.h"
#include "core/min_max.h"
#include "core/one_of.h"
#include "core/percentage.h"
#include "core/serializable_dictionary.h"
#include "engine/content/field_readers.h"

namespace Engine {

/// Fails unless the value is an object, and complains of every member that is not among `known`.
void ExpectMembers(const FieldValue& value, std::initializer_list<std::string_view> known);

/// Reads the member into `target` if it is there.
template <class T>
void ReadIfGiven(const FieldValue& value, std::string_view key, T& target) {
  if (value.Has(key)) value[key].Read(target);
}

/// The member's value; T's default if it is not there.
template <class T>
T MemberOrDefault(const FieldValue& value, std::string_view key) {
  return value.Has(key) ? value[key].As<T>() : T{};
}

/// Seconds, or {"_seconds": …}.
template <>
struct FieldReader<Duration> {
  static void Read(const FieldValue& value, Duration& target);
};

/// The fraction, or {"_value": …}.
template <>
struct FieldReader<Percentage> {
  static void Read(const FieldValue& value, Percentage& target);
};

/// [min, max], or an object with "min" and "max"; for 2D vectors "_min" and "_max" serve too.
template <class T>
struct FieldReader<MinMax<T>> {
  static void Read(const FieldValue& value, MinMax<T>& target) {
    if (value.isList()) {
      std::pair bounds{target.min, target.max};
      value.Read(bounds);
      std::tie(target.min, target.max) = bounds;
      return;
    }
    const bool isUnderscored = std::same_as<T, Vector2> && (value.Has("_min") || value.Has("_max"));
    const std::string_view min = isUnderscored ? "_min" : "min";
    const std::string_view max = isUnderscored ? "_max" : "max";
    ExpectMembers(value, {min, max});
    ReadIfGiven(value, min, target.min);
    ReadIfGiven(value, max, target.max);
  }
};

/// The place among `sides` of the one member that is given. A template that switches sides sets the old one to null.
std::size_t ChosenSide(const FieldValue& value, std::initializer_list<std::string_view> sides);

/// {"left": …}, {"right": …}, or {"_isRight": …, "_left": …, "_right": …}, whose side that is not in use is not read.
template <class L, class R>
struct FieldReader<Either<L, R>> {
  static void Read(const FieldValue& value, Either<L, R>& target) {
    const bool isLong = value.Has("_isRight");
    if (isLong) ExpectMembers(value, {"_isRight", "_left", "_right"});
    if (isLong ? value["_isRight"].AsBool() : ChosenSide(value, {"left", "right"}) == 1) {
      target = Either<L, R>::Right(MemberOrDefault<R>(value, isLong ? "_right" : "right"));
    } else {
      target = Either<L, R>::Left(MemberOrDefault<L>(value, isLong ? "_left" : "left"));
    }
  }
};

/// {"a": …}, {"b": …}, {"c": …}, or {"_case": …, "_a": …, "_b": …, "_c": …}, of which only the case in use is read.
template <class A, class B, class C>
struct FieldReader<OneOf<A, B, C>> {
  static void Read(const FieldValue& value, OneOf<A, B, C>& target) {
    using Result = OneOf<A, B, C>;
    const bool isLong = value.Has("_case");
    if (isLong) ExpectMembers(value, {"_case", "_a", "_b", "_c"});
    switch (isLong ? value["_case"].As<OneOfCase>() : static_cast<OneOfCase>(ChosenSide(value, {"a", "b", "c"}))) {
      case OneOfCase::A: target = Result::OfA(MemberOrDefault<A>(value, isLong ? "_a" : "a")); break;
      case OneOfCase::B: target = Result::OfB(MemberOrDefault<B>(value, isLong ? "_b" : "b")); break;
      case OneOfCase::C: target = Result::OfC(MemberOrDefault<C>(value, isLong ? "_c" : "c")); break;
    }
  }
};

/// {"__left": …, "__right": …, "__case": …}.
template <class L, class R>
struct FieldReader<Ior<L, R>> {
  static void Read(const FieldValue& value, Ior<L, R>& target) {
    ExpectMembers(value, {"__left", "__right", "__case"});
    const auto which = MemberOrDefault<IorCase>(value, "__case");
    target = *Ior<L, R>::A(which == IorCase::Right ? Option<L>() : Some(MemberOrDefault<L>(value, "__left")),
                           which == IorCase::Left ? Option<R>() : Some(MemberOrDefault<R>(value, "__right")));
  }
};

/// Visits the keys and values of a written table in order. With `hasNumberKeys`, a member's name is read as a number.
void ForEachPair(const FieldValue& table, bool hasNumberKeys,
                 const std::function<void(const FieldValue& key, const FieldValue& value)>& visit);

/// An object whose members' names are the keys; a list of [key, value]; or {"_pairs": [{"_key": …, "_value": …}]}.
template <class Key, class Value>
struct FieldReader<SerializableDictionary<Key, Value>> {
  static void Read(const FieldValue& table, SerializableDictionary<Key, Value>& target) {
    std::vector<std::pair<Key, Value>> pairs;
    ForEachPair(table, std::is_arithmetic_v<Key>, [&](const FieldValue& writtenKey, const FieldValue& value) {
      Key key = writtenKey.As<Key>();
      const auto hasSameKey = [&](const auto& pair) { return AreEqual(pair.first, key); };
      if (table.context().validates && std::ranges::any_of(pairs, hasSameKey)) value.Complain("its key is given twice");
      pairs.emplace_back(std::move(key), value.As<Value>());
    });
    target = SerializableDictionary<Key, Value>(std::move(pairs));
  }
};

}  // namespace Engine
