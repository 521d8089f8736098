// How each kind of field is written in content.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/enum_names.h"
#include "core/math.h"
#include "core/option.h"
#include "engine/content/content.h"
#include "engine/content/field_value.h"
#include "engine/content/validation.h"

namespace Engine {

class Fields;

template <class T>
concept Described = requires(T& object, Fields& fields) { object.Describe(fields); };

using DescribeFunction = void (*)(Fields&, void* object);

template <Described T>
void DescribeAs(Fields& fields, void* object) {
  static_cast<T*>(object)->Describe(fields);
}

void LoadFields(const FieldValue& source, void* object, DescribeFunction describe, std::string_view ignoredKey);
void ReportValidation(const FieldValue& source, const ICustomValidation* object,
                      const ICustomValidationObjectProvider* provider);

/// Reads an object's described fields. A member that it does not declare is an error, except for `ignoredKey`.
template <Described T>
void LoadFields(const FieldValue& source, T& object, std::string_view ignoredKey = {}) {
  LoadFields(source, &object, DescribeAs<T>, ignoredKey);
  if constexpr (std::is_polymorphic_v<T>) {
    if (!source.context().validates) return;
    ReportValidation(source, dynamic_cast<const ICustomValidation*>(&object),
                     dynamic_cast<const ICustomValidationObjectProvider*>(&object));
  }
}

/// An object with named fields.
template <class T>
struct FieldReader {
  static_assert(Described<T>, "Give this type a public Describe(Fields&), or specialise FieldReader for it.");
  static void Read(const FieldValue& value, T& target) { LoadFields(value, target); }
};

void ReadField(const FieldValue& value, bool& target);
void ReadField(const FieldValue& value, std::string& target);
/// A list of numbers or an object with x, y, z and w. Numbers left off the end keep their defaults, and for a Vector2
/// or a Vector3 a single number stands for all.
void ReadField(const FieldValue& value, Vector2& target);
void ReadField(const FieldValue& value, Vector3& target);
void ReadField(const FieldValue& value, Vector4& target);
/// An angle about z, or a list of three angles.
void ReadField(const FieldValue& value, Quaternion& target);
/// "#rrggbb" or "#rrggbbaa", or numbers from 0 to 1 in a list or under r, g, b and a.
void ReadField(const FieldValue& value, Color& target);
/// [x, y, width, height].
void ReadField(const FieldValue& value, Rect& target);
void ReadField(const FieldValue& value, StoredValue& target);

template <class T>
  requires(!Described<T> && requires(const FieldValue& value, T& target) { Engine::ReadField(value, target); })
struct FieldReader<T> {
  static void Read(const FieldValue& value, T& target) { Engine::ReadField(value, target); }
};

template <std::floating_point T>
struct FieldReader<T> {
  static void Read(const FieldValue& value, T& target) { target = static_cast<T>(value.AsNumber()); }
};

template <std::integral T>
  requires(!std::same_as<T, bool>)
struct FieldReader<T> {
  static void Read(const FieldValue& value, T& target) {
    const std::int64_t number = value.AsInteger();
    if (!std::in_range<T>(number)) value.Fail("the number is out of range");
    target = static_cast<T>(number);
  }
};

/// A member's name, or its number.
template <ScopedEnum T>
struct FieldReader<T> {
  static void Read(const FieldValue& value, T& target) {
    for (const auto& [member, name] : EnumMembers<T>()) {
      target = member;
      if (value.isText() ? value.AsText() == name : value.AsInteger() == static_cast<std::int64_t>(member)) return;
    }
    std::string problem = "expected one of:";
    for (const auto& member : EnumMembers<T>()) problem.append(" ").append(member.name);
    value.Fail(problem);
  }
};

/// The bare value, null for none, or {"_isSome": …, "_value": …}.
template <class T>
struct FieldReader<Option<T>> {
  static void Read(const FieldValue& value, Option<T>& target) {
    const bool isLong = value.Has("_isSome");
    if (isLong ? !value["_isSome"].AsBool() : value.isNull()) {
      target = None;
      return;
    }
    if (target.isNone()) target = Some(T{});
    if (!isLong) return value.Read(*target);
    if (value.Has("_value")) value["_value"].Read(*target);
  }
};

/// The items of a list field. See FieldReader<std::vector>.
std::vector<std::size_t> ListPlaces(const FieldValue& value);

/// A list. It may also be an object, whose members are the items in order: a template that extends it can then change
/// one, add one, or remove one with null.
template <class T>
struct FieldReader<std::vector<T>> {
  static void Read(const FieldValue& value, std::vector<T>& target) {
    const std::vector<std::size_t> places = ListPlaces(value);
    target = std::vector<T>(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
      if constexpr (std::same_as<T, bool>) {
        target[i] = value[places[i]].AsBool();
      } else {
        value[places[i]].Read(target[i]);
      }
    }
  }
};

template <class T, std::size_t N>
struct FieldReader<std::array<T, N>> {
  static void Read(const FieldValue& value, std::array<T, N>& target) {
    if (value.size() != N) value.Fail("expected " + std::to_string(N) + " items");
    for (std::size_t i = 0; i < N; ++i) value[i].Read(target[i]);
  }
};

/// A list of two.
template <class A, class B>
struct FieldReader<std::pair<A, B>> {
  static void Read(const FieldValue& value, std::pair<A, B>& target) {
    if (value.size() != 2) value.Fail("expected 2 items");
    value[0].Read(target.first);
    value[1].Read(target.second);
  }
};

/// The kind that a polymorphic value names: its "type", the whole of a bare text, or else its key up to any "#".
std::string_view KindOf(const FieldValue& value);
[[noreturn]] void FailUnknownKind(const FieldValue& value, const std::type_info& family);
/// For a kind that was written as a bare text, an object without members.
FieldValue FieldsOf(const FieldValue& value);

/// One of a family's registered kinds, as {"type": "Kind", …fields}; null for none. A T that is final, or has no
/// virtual destructor, is no family: it is just its fields.
template <class T>
struct FieldReader<std::unique_ptr<T>> {
  static void Read(const FieldValue& value, std::unique_ptr<T>& target) {
    target = nullptr;
    if (value.isNull()) return;
    if constexpr (std::is_final_v<T> || !std::has_virtual_destructor_v<T>) {
      target = std::make_unique<T>();
      value.Read(*target);
    } else {
      target = Use<Content>().types().Make<T>(KindOf(value));
      if constexpr (std::is_default_constructible_v<T>) {
        if (!target && value.isObject() && !value.Has("type")) target = std::make_unique<T>();
      }
      if (!target) FailUnknownKind(value, typeid(T));
      LoadFields(FieldsOf(value), *target, "type");
    }
  }
};

template <class T>
struct FieldReader<std::shared_ptr<T>> {
  static void Read(const FieldValue& value, std::shared_ptr<T>& target) {
    target = value.As<std::unique_ptr<std::remove_const_t<T>>>();
  }
};

/// The component that a reference names, among those that `matches` accepts.
Component& ResolveComponent(const FieldValue& value, const std::type_info& type, bool (*matches)(Component&));

/// The path of an entity (see FieldValue::ResolveEntity), or null. For a component or an interface it is the entity's
/// first of that type, or with "#2" after the path its second.
template <class T>
struct FieldReader<Handle<T>> {
  static void Read(const FieldValue& value, Handle<T>& target) {
    if (value.isNull()) {
      target = nullptr;
    } else if constexpr (std::same_as<T, Entity>) {
      target = value.ResolveEntity(value.AsText());
    } else if constexpr (std::same_as<T, Transform>) {
      target = value.ResolveEntity(value.AsText()).transform();
    } else {
      Component& found = ResolveComponent(value, typeid(T), [](Component& each) { return !!dynamic_cast<T*>(&each); });
      target = Handle<T>(dynamic_cast<T&>(found), found.lifetime());
    }
  }
};

std::shared_ptr<Asset> ReadAssetByPath(const FieldValue& value, const AssetKind& kind);

/// The asset's path, or null. A data asset may also be written in place, and is then not shared.
template <class T>
struct FieldReader<AssetRef<T>> {
  static void Read(const FieldValue& value, AssetRef<T>& target) {
    using Mutable = std::remove_const_t<T>;
    target = nullptr;
    if (value.isNull()) return;
    if constexpr (!HasOwnLoader<Mutable>) {
      if (value.isObject()) {
        target = std::static_pointer_cast<T>(Use<Content>().BuildAsset(value, AssetKind::Of<Mutable>()));
        return;
      }
    }
    target = std::static_pointer_cast<T>(ReadAssetByPath(value, AssetKind::Of<Mutable>()));
  }
};

}  // namespace Engine
