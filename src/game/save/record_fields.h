// How save records are read and written. A record lists its keys once, and that one list serves both directions:
//
//     void Door::SaveData::Serialize(RecordFields& fields) { fields.Add("drs", areDoorsOpened); }
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"
#include "core/option.h"
#include "engine/system/json_fwd.h"

namespace Vozira {

class RecordFields;

/// A save that is not what a record expects.
struct SaveFormatError : Exception {
  using Exception::Exception;
};

/// Specialise it, with `static void Transfer(RecordValue, T&)`, for a type that is not saved as an object of keys.
template <class T>
struct RecordFormat;

/// The values that a saved number may take, both ends included; a vector's ends hold for each of its axes.
template <class T>
struct Domain {
  T lowest;
  T highest;
};

/// How often something has happened, or how many there are.
inline constexpr Domain<int> kSavedCount{0, std::numeric_limits<int>::max()};
/// A share of something, from nothing to full.
inline constexpr Domain<float> kSavedShare{0, 1};

/// One value of a save that is being read or written. It is good until the next value beside it is made.
class RecordValue {
 public:
  /// `file` names the document in what its values report.
  static RecordValue Reading(const Json& json, std::string_view file = {}) {
    RecordValue value{&json, nullptr, {}, nullptr};
    value._file = file;
    return value;
  }
  static RecordValue Writing(Json& json) { return {nullptr, &json, {}, nullptr}; }

  bool isReading() const { return _source != nullptr; }
  /// While reading: the value is null, or an object without members.
  bool isBlank() const;

  /// Reads into `value`, or writes it. Reading throws SaveFormatError.
  template <class T>
  void Transfer(T& value) const {
    RecordFormat<T>::Transfer(*this, value);
  }
  void Transfer(bool& value) const;
  void Transfer(int& value) const;
  void Transfer(std::uint32_t& value) const;
  /// A number that no float can hold is refused.
  void Transfer(float& value) const;
  void Transfer(std::string& value) const;
  /// Objects with "x", "y" and "z", or with "r", "g", "b" and "a".
  void Transfer(Vector2& value) const;
  void Transfer(Vector3& value) const;
  void Transfer(Color& value) const;

  /// Once read from a file: a value outside `domain` is an error of the save that names the file, the record and the
  /// key, and then the nearest value inside is taken, so that the rest of the record still counts. What the game reads
  /// of its own making, such as the default house, is taken as it is.
  void KeepWithin(int& value, Domain<int> domain) const;
  void KeepWithin(float& value, Domain<float> domain) const;
  void KeepWithin(Vector2& value, Domain<float> domain) const;
  void KeepWithin(Vector3& value, Domain<Vector3> domain) const;

  /// Where the value stands, for messages: its file, the record that holds it, and the keys that lead to it.
  std::string Where() const;
  /// Read from a file, rather than made by the game itself, such as the default house.
  bool isFromAFile() const;

  RecordFields AsObject() const;
  /// Makes the value a list, when writing. Gives the number of items: `count`, or as many as are there to read.
  std::size_t AsList(std::size_t count) const;
  RecordValue Item(std::size_t index) const;
  /// For a value that is stored as JSON text inside a string. A plain value reads too, and a null is not read at all,
  /// nor is a text that is no JSON, which is an error that names the file, the record and the key.
  void AsText(const std::function<void(RecordValue)>& transfer) const;

  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  friend class RecordFields;

  RecordValue(const Json* source, Json* target, std::string_view key, const RecordValue* parent)
      : _source(source), _target(target), _key(key), _parent(parent) {}
  RecordValue Child(const Json& source, std::string_view key, std::size_t index = kNoIndex) const;

  /// Reports a value outside its domain, and takes the one kept instead.
  template <class T>
  void Keep(T& value, const T& kept, const auto& domain) const;

  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

  const Json* _source;
  Json* _target;
  std::string_view _key;
  /// While reading: the value that holds this one, which outlives it.
  const RecordValue* _parent;
  std::size_t _index = kNoIndex;  ///< Its place in a list.
  std::string_view _file;         ///< Of the document itself.
};

/// The keys of one JSON object of a save. They are written in the order in which they are added.
class RecordFields {
 public:
  bool isReading() const { return _object.isReading(); }
  bool isFromAFile() const { return _object.isFromAFile(); }
  /// While reading: where the value of the key stands, for messages (see `RecordValue::Where`).
  std::string Where(std::string_view key) const { return Member(key).Where(); }

  // These three are for reading. A null counts as missing.
  bool Has(std::string_view key) const;
  bool HasObject(std::string_view key) const;
  std::vector<std::string> keys() const;
  /// A key of an object that maps whole numbers, in decimal as the game writes them. Any other key is an error that
  /// names the file, the record and the key, and gives none: its entry is left out, and the rest of the record stays.
  Option<int> NumberKey(std::string_view key) const;

  /// A key that must be there.
  template <class T>
  void Add(std::string_view key, T& value) {
    Member(key).Transfer(value);
  }

  /// A key that is always written. When it is missing, the value keeps its default.
  template <class T>
  void AddOrDefault(std::string_view key, T& value) {
    if (!isReading() || Has(key)) Add(key, value);
  }

  /// A key that is there only when the option is full.
  template <class T>
  void AddIfSome(std::string_view key, Option<T>& value) {
    if (isReading()) value = Has(key) ? Some(T{}) : Option<T>();
    if (value) Add(key, *value);
  }

  /// A key that must be there, with a value inside `domain` (see `RecordValue::KeepWithin`).
  template <class T, class B>
  void AddWithin(std::string_view key, T& value, Domain<B> domain) {
    const RecordValue member = Member(key);
    member.Transfer(value);
    if (isReading()) member.KeepWithin(value, domain);
  }

  /// `AddOrDefault` with a domain.
  template <class T, class B>
  void AddOrDefaultWithin(std::string_view key, T& value, Domain<B> domain) {
    if (!isReading() || Has(key)) AddWithin(key, value, domain);
  }

  /// A key that must be there, and holds its value as JSON text inside a string.
  template <class T>
  void AddAsText(std::string_view key, T& value) {
    Member(key).AsText([&value](RecordValue inner) { inner.Transfer(value); });
  }

  RecordValue Member(std::string_view key) const;

 private:
  friend class RecordValue;

  explicit RecordFields(RecordValue object) : _object(object) {}

  RecordValue _object;
};

/// An object of keys.
template <class T>
struct RecordFormat {
  static void Transfer(RecordValue value, T& record) {
    RecordFields fields = value.AsObject();
    record.Serialize(fields);
  }
};

/// Its number.
template <class T>
  requires std::is_enum_v<T>
struct RecordFormat<T> {
  static void Transfer(RecordValue value, T& member) {
    int number = static_cast<int>(member);
    value.Transfer(number);
    member = static_cast<T>(number);
  }
};

template <class T>
struct RecordFormat<std::vector<T>> {
  static void Transfer(RecordValue value, std::vector<T>& items) {
    items.resize(value.AsList(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
      // A list of flags hands out no references.
      T item = std::move(items[i]);
      value.Item(i).Transfer(item);
      items[i] = std::move(item);
    }
  }
};

/// Null when empty.
template <class T>
struct RecordFormat<Option<T>> {
  static void Transfer(RecordValue value, Option<T>& option) {
    if (value.isReading()) option = value.isBlank() ? Option<T>() : Some(T{});
    if (option) value.Transfer(*option);
  }
};

namespace RecordDetail {
void Parse(std::string_view text, std::string_view file, const std::function<void(RecordValue)>& read);
std::string Print(const std::function<void(RecordValue)>& write);
}  // namespace RecordDetail

/// Throws SaveFormatError, or JsonError. `file` names the document in the errors that its values log.
template <class T>
T ReadRecord(std::string_view json, std::string_view file = {}) {
  T record{};
  RecordDetail::Parse(json, file, [&record](RecordValue value) { value.Transfer(record); });
  return record;
}

/// Compact JSON.
template <class T>
std::string WriteRecord(T record) {
  return RecordDetail::Print([&record](RecordValue value) { value.Transfer(record); });
}

}  // namespace Vozira
