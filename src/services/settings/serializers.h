// How each kind of setting is written into the store. Stored settings outlive the build, so these forms never change.
// `Read` gives None for what cannot be parsed, and `Write` throws an ArgumentError for what could not be read back.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ordered_map.h"
#include "core/shared_list.h"

namespace Brimvale {

/// A date and time to a tenth of a microsecond, which a stored setting keeps without its zone.
using StoredTime = std::chrono::sys_time<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>;

template <class K, class V>
using SharedDict = SharedCollection<OrderedMap<K, V>>;

/// An optionally signed decimal number, with or without white space around it.
Option<std::int64_t> ParseStoredInteger(std::string_view text);

/// For what the store holds as it is.
template <class T>
struct IdentitySerializer {
  static T Write(T value) { return value; }
  static Option<T> Read(T stored) { return stored; }
};

/// Shifts the range down, so that the order of values is kept.
struct UIntSerializer {
  static constexpr std::uint32_t kShift = 1u << 31;

  static int Write(std::uint32_t value) { return static_cast<int>(value - kShift); }
  static Option<std::uint32_t> Read(int stored) { return static_cast<std::uint32_t>(stored) - kShift; }
};

/// 1 and 0.
struct BoolSerializer {
  static int Write(bool value) { return value; }
  static Option<bool> Read(int stored) { return stored == 0 || stored == 1 ? Some(stored == 1) : None; }
};

/// The texts with a separator between them. Empty ones do not come back.
struct StringArraySerializer {
  static constexpr std::string_view SEPARATOR = "\u30AA";

  static std::string Write(const SharedList<std::string>& value);
  static Option<SharedList<std::string>> Read(std::string_view stored);
};

/// As an array, whose equal texts merge.
struct StringSetSerializer {
  static std::string Write(const SharedSet<std::string>& value);
  static Option<SharedSet<std::string>> Read(std::string_view stored);
};

/// The ticks since the year 1 began, in decimal.
struct DateTimeSerializer {
  static std::string Write(StoredTime value);
  static Option<StoredTime> Read(std::string_view stored);
};

/// The member's number.
template <ScopedEnum T>
struct EnumIntSerializer {
  static int Write(T value) { return static_cast<int>(value); }
  static Option<T> Read(int stored) {
    return std::in_range<std::underlying_type_t<T>>(stored) && !EnumName(T(stored)).empty() ? Some(T(stored)) : None;
  }
};

/// The member's number in decimal. It reads a member's name too, and numbers that are no member.
template <ScopedEnum T>
struct EnumStringSerializer {
  static std::string Write(T value) { return std::to_string(static_cast<std::int64_t>(value)); }

  static Option<T> Read(std::string_view stored) {
    for (const auto& [value, name] : EnumMembers<T>()) {
      if (name == stored) return value;
    }
    const Option<std::int64_t> number = ParseStoredInteger(stored);
    return number && std::in_range<std::underlying_type_t<T>>(*number) ? Some(T(*number)) : None;
  }
};

/// A text form given by two functions.
template <class T>
struct LambdaStringSerializer {
  std::function<Option<T>(const std::string&)> Read;
  std::function<std::string(const T&)> Write;
};

/// The part of StringDictSerializer that does not depend on its types.
struct StringPairsSerializer {
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  static constexpr std::string_view SEPARATOR = "\u30AB";

  static std::string Write(const Pairs& value);
  static Option<Pairs> Read(std::string_view stored);
};

/// An array of entries, each a key and a value with a second separator between them.
template <class K, class V, class KeySerializer, class ValueSerializer>
struct StringDictSerializer {
  KeySerializer keySerializer;
  ValueSerializer valueSerializer;

  std::string Write(const SharedDict<K, V>& dictionary) const {
    StringPairsSerializer::Pairs pairs;
    for (const auto& [key, value] : dictionary)
      pairs.emplace_back(keySerializer.Write(key), valueSerializer.Write(value));
    return StringPairsSerializer::Write(pairs);
  }

  Option<SharedDict<K, V>> Read(std::string_view stored) const {
    const auto pairs = StringPairsSerializer::Read(stored);
    if (!pairs) return None;
    OrderedMap<K, V> dictionary;
    for (const auto& [keyText, valueText] : *pairs) {
      const Option<K> key = keySerializer.Read(keyText);
      const Option<V> value = valueSerializer.Read(valueText);
      if (!key || !value) return None;
      dictionary.insert_or_assign(*key, *value);
    }
    return SharedDict<K, V>(std::move(dictionary));
  }
};

}  // namespace Brimvale
