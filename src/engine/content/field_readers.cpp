/*
 * Turns written JSON values into engine types, and holds the parts of the header's reader
 * templates that need no type parameter. A reader fills its target in place, so what the content
 * leaves out can keep its default. A value of the wrong form throws through Fail, which names the
 * place, while an object's own validation errors are gathered in the shared context.
 */
#include "engine/content/field_readers.h"

#include <fmt/format.h>

#include <charconv>
#include <initializer_list>

#include "core/parse_color.h"
#include "engine/system/json.h"

namespace Engine {
namespace {

/// Reads a list, or an object whose one-letter keys are among `letters`.
void ReadNumbers(const FieldValue& value, std::string_view letters, std::initializer_list<float*> targets) {
  if (value.size() > letters.size()) value.Fail(fmt::format("expected at most {} numbers", letters.size()));
  for (std::size_t i = 0; i < value.size(); ++i) {
    const FieldValue item = value[i];
    // A list item goes by its position, a member by its letter: with "xy", {"y": 2} gives place 1
    // and leaves x alone. The size check above keeps list positions within the targets.
    const std::size_t place = value.isList() ? i : item.key().size() == 1 ? letters.find(item.key()) : letters.npos;
    if (place == letters.npos) item.Fail("unknown field");
    *targets.begin()[place] = item.AsFloat();
  }
}

Color ReadHexColor(const FieldValue& value) {
  const Option<Color> color = ParseColor(value.AsText());
  if (!color) value.Fail(R"(expected "#rrggbb" or "#rrggbbaa")");
  return *color;
}

}  // namespace

void ReportValidation(const FieldValue& source, const ICustomValidation* object,
                      const ICustomValidationObjectProvider* provider) {
  // A type may count on its required fields, so it is asked only while all is well.
  if (!source.context().errors.empty()) return;
  std::vector<const ICustomValidation*> objects;
  if (provider) objects = provider->GiveObjectsToValidate();
  // The object may be null, when its type only provides others to validate; the loop skips nulls.
  objects.insert(objects.begin(), object);
  for (const ICustomValidation* each : objects) {
    if (!each) continue;
    // Complain does not throw, so the remaining objects are still asked. Once an error is noted,
    // later calls with the same context return at the top.
    for (const CustomError& error : each->Validate()) source.Complain(error.AsString());
  }
}

void ReadField(const FieldValue& value, bool& target) { target = value.AsBool(); }

void ReadField(const FieldValue& value, std::string& target) { target = value.AsText(); }

void ReadField(const FieldValue& value, Vector2& target) {
  if (value.isNumber()) {
    target = Vector2(value.AsFloat());
  } else {
    ReadNumbers(value, "xy", {&target.x, &target.y});
  }
}

void ReadField(const FieldValue& value, Vector3& target) {
  if (value.isNumber()) {
    target = Vector3(value.AsFloat());
  } else {
    ReadNumbers(value, "xyz", {&target.x, &target.y, &target.z});
  }
}

void ReadField(const FieldValue& value, Vector4& target) {
  ReadNumbers(value, "xyzw", {&target.x, &target.y, &target.z, &target.w});
}

void ReadField(const FieldValue& value, Quaternion& target) {
  // A bare 90 becomes the angles (0, 0, 90). Angles left off a list come from a fresh Vector3, not
  // from the target's present rotation.
  target = FromEuler(value.isNumber() ? Vector3(0, 0, value.AsFloat()) : value.As<Vector3>());
}

void ReadField(const FieldValue& value, Color& target) {
  if (value.isText()) {
    target = ReadHexColor(value);
  } else {
    // Alpha is reset first, so [1, 0, 0] is opaque whatever the target held, while an omitted r, g
    // or b keeps its value.
    target.a = 1;
    ReadNumbers(value, "rgba", {&target.r, &target.g, &target.b, &target.a});
  }
}

void ReadField(const FieldValue& value, Rect& target) {
  const auto [x, y, width, height] = value.As<std::array<float, 4>>();
  target = {x, y, width, height};
}

void ReadField(const FieldValue& value, StoredValue& target) { target = StoredValue(value); }

std::vector<std::size_t> ListPlaces(const FieldValue& value) {
  std::vector<std::size_t> places;
  // Null counts as an empty list, and is tested first because size() fails on it. {"a": 1, "b":
  // null, "c": 3} gives places 0 and 2, but a null inside a real list stays an item.
  for (std::size_t i = 0; !value.isNull() && i < value.size(); ++i) {
    if (value.isList() || !value[i].isNull()) places.push_back(i);
  }
  return places;
}

std::string_view KindOf(const FieldValue& value) {
  if (value.isText()) return value.AsText();
  if (value.Has("type")) return value["type"].AsText();
  // The key "Door#2" names the kind "Door", so one object can hold several of a kind under
  // different keys. Without a "#", find gives npos and the whole key is taken.
  return value.key().substr(0, value.key().find('#'));
}

void FailUnknownKind(const FieldValue& value, const std::type_info& family) {
  value.Fail(fmt::format("unknown type `{}`; the kinds of {} are {}", KindOf(value), ShortTypeName(family),
                         fmt::join(Use<Content>().types().Names(family), ", ")));
}

FieldValue FieldsOf(const FieldValue& value) {
  // Static because a FieldValue only refers to its JSON, and the result outlives this call.
  static const Json kNoFields = Json::object();
  return value.isText() ? FieldValue(kNoFields, value.context(), value.AsText()) : value;
}

Component& ResolveComponent(const FieldValue& value, const std::type_info& type, bool (*matches)(Component&)) {
  const std::string_view text = value.AsText();
  const std::size_t mark = text.find('#');
  int ordinal = 1;
  // A "#" at the very end leaves from_chars an empty range, which it reports as an error.
  if (mark != text.npos && std::from_chars(&text[mark] + 1, text.end(), ordinal).ec != std::errc()) {
    value.Fail("expected a number after `#`");
  }
  Entity& entity = value.ResolveEntity(text.substr(0, mark));
  // Counts down over the matching components: for "arm#2" the first match leaves 1 and the second
  // reaches 0. An ordinal of 0 or less never gets there and ends in the failure below.
  for (int i = 0; i < entity.componentCount(); ++i) {
    if (matches(entity.component(i)) && --ordinal == 0) return entity.component(i);
  }
  value.Fail(fmt::format("`{}` has no {}", text, ShortTypeName(type)));
}

std::shared_ptr<Asset> ReadAssetByPath(const FieldValue& value, const AssetKind& kind) {
  const std::string& path = value.AsText();
  std::shared_ptr<Asset> asset;
  try {
    asset = Use<Content>().Load(path, kind, value.context().scene);
  } catch (const std::exception& error) {
    // Rethrown from here so that the message also names the file and field that refer to the
    // asset.
    value.Fail(error.what());
  }
  if (!asset) value.Fail(fmt::format("there is no {} `{}`", ShortTypeName(*kind.type), path));
  return asset;
}

}  // namespace Engine
