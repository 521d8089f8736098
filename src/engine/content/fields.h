// Include this in the .cpp file that defines a `Describe`. Headers only need `class Fields;`.
#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/content/field_readers.h"
#include "engine/content/value_readers.h"

namespace Engine {

/// One field of a live object, whatever its type.
struct FieldRef {
  void* address = nullptr;
  const std::type_info* type = nullptr;
  void (*read)(const FieldValue&, void* address) = nullptr;
  DescribeFunction describe = nullptr;  ///< Set when the field has fields of its own.

  explicit operator bool() const { return address != nullptr; }

  /// Null when the field is of another type.
  template <class T>
  T* As() const {
    return address && *type == typeid(T) ? static_cast<T*>(address) : nullptr;
  }

  template <class T>
  static FieldRef To(T& field) {
    FieldRef ref{&field, &typeid(T), [](const FieldValue& value, void* at) { value.Read(*static_cast<T*>(at)); }};
    if constexpr (Described<T>) ref.describe = DescribeAs<T>;
    return ref;
  }
};

/// What content must give for a field. Breaking a rule is a content error.
template <class T>
class FieldRules {
 public:
  FieldRules(Fields& fields, std::string_view name, T& field) : _fields(fields), _name(name), _field(field) {}

  /// It must be written, and not as null.
  FieldRules& Required();

  /// Its value, written or default, must pass the test: `.Must([](int n) { return n % 2 == 0; }, "be even")`.
  template <class Test>
  FieldRules& Must(Test test, std::string_view demand);

  FieldRules& NonZero() {
    return Must([](const T& value) { return value != T{}; }, "not be zero");
  }

  FieldRules& Positive() {
    return Must([](const T& value) { return value > T{}; }, "be above zero");
  }

  FieldRules& NotNegative() {
    return Must([](const T& value) { return value >= T{}; }, "not be negative");
  }

  /// A list or a text must have something in it, and a list of references no empty one unless that is allowed.
  FieldRules& NonEmpty(bool allowNullObjects = false) {
    if constexpr (requires { _field.front().get(); }) {
      const auto isFull = [](const T& list) { return std::ranges::all_of(list, [](auto& item) { return !!item; }); };
      if (!allowNullObjects) Must(isFull, "hold no null");
    }
    return Must([](const T& value) { return !value.empty(); }, "not be empty");
  }

 private:
  Fields& _fields;
  std::string_view _name;
  T& _field;
};

/// Receives the one declaration of an object's editor-set fields, from which they are loaded, checked and animated.
/// A field that content leaves out keeps its default.
class Fields {
 public:
  template <class T>
  FieldRules<T> Add(std::string_view name, T& field) {
    Visit(name, FieldRef::To(field));
    return {*this, name, field};
  }

  /// True while content is being read, for a `Describe` that derives something from what it has just loaded.
  bool isLoading() const { return _source != nullptr; }
  /// Whether the content being read gives this field.
  bool IsGiven(std::string_view name) const;
  /// The entity whose component is being loaded; null otherwise.
  Entity* entity() const { return _source ? _source->context().entity : nullptr; }
  /// Reports a mistake in the field, while loading.
  void Complain(std::string_view name, std::string_view problem) const;

  /// The field with this name, such as "_color" or "_shadow.offset"; false when there is none.
  template <Described T>
  static FieldRef Find(T& object, std::string_view path) {
    return Find(&object, DescribeAs<T>, path);
  }

 private:
  friend void LoadFields(const FieldValue&, void*, DescribeFunction, std::string_view);

  Fields() = default;
  static FieldRef Find(void* object, DescribeFunction describe, std::string_view path);
  void Visit(std::string_view name, FieldRef field);

  // Loading.
  const FieldValue* _source = nullptr;
  std::size_t _readCount = 0;
  // Finding.
  std::string_view _wanted;
  FieldRef _found;
};

template <class T>
FieldRules<T>& FieldRules<T>::Required() {
  if (!_fields.IsGiven(_name)) _fields.Complain(_name, "is required");
  return *this;
}

template <class T>
template <class Test>
FieldRules<T>& FieldRules<T>::Must(Test test, std::string_view demand) {
  if (_fields.isLoading() && !test(_field)) _fields.Complain(_name, std::string("must ").append(demand));
  return *this;
}

}  // namespace Engine
