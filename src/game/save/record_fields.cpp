/*
 * Carries single values between records and JSON. A `RecordValue` holds either a source to read or
 * a target to write, and `isReading` tells which. `Parse` and `Print` make the outermost value;
 * `AsObject`, `Member` and `Item` lead inwards, and while reading each child points back to its
 * parent, so that `Where` and `isFromAFile` can climb to the root. A wrong type throws and ends
 * the read, while a file's number outside its domain, a key that is no number or a broken inner
 * text is logged and reading goes on.
 */
#include "game/save/record_fields.h"

#include <charconv>
#include <cmath>

#include "core/log.h"
#include "engine/system/json.h"

namespace Vozira {
namespace {

/// Below this, every whole float is exact as an int.
constexpr float kLargestPlainWhole = 1e6f;

// Unsigned numbers are asked for first, since they count as integers too, and one above the
// largest int64 would come out wrong from the signed read. 3.0 is a float to the parser and does
// not fit.
template <class Integer>
bool Fits(const Json& number) {
  if (number.is_number_unsigned()) return std::in_range<Integer>(number.get<std::uint64_t>());
  return number.is_number_integer() && std::in_range<Integer>(number.get<std::int64_t>());
}

/// The member, or null when it is missing or null.
const Json* FindMember(const Json& object, std::string_view key) {
  const auto member = object.find(key);
  return member == object.end() || member->is_null() ? nullptr : &*member;
}

}  // namespace

bool RecordValue::isBlank() const { return _source->is_null() || (_source->is_object() && _source->empty()); }

void RecordValue::Transfer(bool& value) const {
  if (!isReading()) return void(*_target = value);
  if (!_source->is_boolean()) Fail("expected true or false");
  value = _source->get<bool>();
}

void RecordValue::Transfer(int& value) const {
  if (!isReading()) return void(*_target = value);
  if (!Fits<int>(*_source)) Fail("expected a whole number");
  value = _source->get<int>();
}

void RecordValue::Transfer(std::uint32_t& value) const {
  if (!isReading()) return void(*_target = value);
  if (!Fits<std::uint32_t>(*_source)) Fail("expected a whole number that is not negative");
  value = _source->get<std::uint32_t>();
}

void RecordValue::Transfer(float& value) const {
  if (!isReading()) {
    // Whole floats are written without a fraction: 3.0 becomes 3, while 2.5 and 2000000 go through
    // `JsonFloat`. The limit also keeps the cast to int in range, and a NaN fails the comparisons.
    const bool isWhole = std::abs(value) < kLargestPlainWhole && value == std::trunc(value);
    *_target = isWhole ? Json(static_cast<int>(value)) : JsonFloat(value);
    return;
  }
  if (!_source->is_number()) Fail("expected a number");
  const auto number = static_cast<float>(_source->get<double>());
  // A double such as 1e39 is finite, but turns infinite as a float.
  if (!std::isfinite(number)) Fail("the number is too large");
  value = number;
}

void RecordValue::Transfer(std::string& value) const {
  if (!isReading()) return void(*_target = value);
  if (!_source->is_string() && !_source->is_null()) Fail("expected a text");
  value = _source->is_null() ? "" : _source->get<std::string>();
}

void RecordValue::Transfer(Vector2& value) const {
  RecordFields fields = AsObject();
  fields.Add("x", value.x);
  fields.Add("y", value.y);
}

void RecordValue::Transfer(Vector3& value) const {
  RecordFields fields = AsObject();
  fields.Add("x", value.x);
  fields.Add("y", value.y);
  fields.Add("z", value.z);
}

void RecordValue::Transfer(Color& value) const {
  RecordFields fields = AsObject();
  fields.Add("r", value.r);
  fields.Add("g", value.g);
  fields.Add("b", value.b);
  fields.Add("a", value.a);
}

RecordFields RecordValue::AsObject() const {
  if (isReading() && !_source->is_object()) Fail("expected an object");
  if (!isReading() && !_target->is_object()) *_target = Json::object();
  return RecordFields(*this);
}

std::size_t RecordValue::AsList(std::size_t count) const {
  if (!isReading()) {
    *_target = Json::array_t(count);
    return count;
  }
  if (!_source->is_array()) Fail("expected a list");
  return _source->size();
}

// An item keeps the key of its list, so an error in the third item of "drs" still names "drs"; the
// index gives its step in the path, as in drs/2.
RecordValue RecordValue::Item(std::size_t index) const {
  return isReading() ? Child(_source->at(index), _key, index) : Writing(_target->at(index));
}

RecordValue RecordValue::Child(const Json& source, std::string_view key, std::size_t index) const {
  RecordValue child{&source, nullptr, key, this};
  child._index = index;
  return child;
}

// `kept` is the clamped value, so a difference means that the value lay outside: with
// `kSavedShare`, 1.5 is logged and becomes 1. Without a file name at the root, 1.5 stays.
template <class T>
void RecordValue::Keep(T& value, const T& kept, const auto& domain) const {
  if (kept == value || !isFromAFile()) return;
  Log::Error(FormatText("{} is {}, out of {} to {}, so it counts as {}.", Where(), value, domain.lowest, domain.highest,
                        kept));
  value = kept;
}

void RecordValue::KeepWithin(int& value, Domain<int> domain) const {
  Keep(value, std::clamp(value, domain.lowest, domain.highest), domain);
}

void RecordValue::KeepWithin(float& value, Domain<float> domain) const {
  Keep(value, std::clamp(value, domain.lowest, domain.highest), domain);
}

void RecordValue::KeepWithin(Vector2& value, Domain<float> domain) const {
  // Clamps each axis by itself: with 0 to 1, (0.5, 3) becomes (0.5, 1).
  Keep(value, glm::clamp(value, Vector2(domain.lowest), Vector2(domain.highest)), domain);
}

void RecordValue::KeepWithin(Vector3& value, Domain<Vector3> domain) const {
  Keep(value, glm::clamp(value, domain.lowest, domain.highest), domain);
}

bool RecordValue::isFromAFile() const {
  const RecordValue* root = this;
  while (root->_parent) root = root->_parent;
  return !root->_file.empty();
}

// Only for reading, as it looks into `_source` at each level. The path grows from its end: for "x"
// of "pos" in the third item of "objects" it is x, pos/x, 2/pos/x and then objects/2/pos/x. An
// identity found further out replaces an earlier one.
std::string RecordValue::Where() const {
  std::string path;
  std::string record;
  std::string_view file;
  for (const RecordValue* each = this; each; each = each->_parent) {
    // The inside of a text keeps the key of the text.
    const bool isTextInside = each->_parent && each->_index == kNoIndex && each->_parent->_index == kNoIndex &&
                              each->_parent->_key == each->_key;
    if (!isTextInside && (!each->_key.empty() || each->_index != kNoIndex)) {
      const std::string step = each->_index != kNoIndex ? std::to_string(each->_index) : std::string(each->_key);
      path = path.empty() ? step : step + "/" + path;
    }
    // The outermost value with an identity is the record of an object.
    const Json* location = each->_source->is_object() ? FindMember(*each->_source, "loc") : nullptr;
    const Json* id = location && location->is_object() ? FindMember(*location, "id") : nullptr;
    if (id && id->is_string()) record = FormatText(" of `{}`", id->get_ref<const std::string&>());
    if (!each->_parent) file = each->_file;
  }
  return FormatText("{}in the record{}, \"{}\" at {}", file.empty() ? "" : std::string(file) + ": ", record, _key,
                    path);
}

void RecordValue::AsText(const std::function<void(RecordValue)>& transfer) const {
  if (!isReading()) return void(*_target = RecordDetail::Print(transfer));
  const bool isText = _source->is_string();
  // An empty text holds nothing to read: the value keeps what it had, and no error is logged.
  if (isText && _source->get_ref<const std::string&>().empty()) return;
  Json inner;
  try {
    inner = isText ? ParseJson(_source->get_ref<const std::string&>()) : *_source;
  } catch (const JsonError& failure) {
    return Log::Error(FormatText("{} is no JSON text, so it is left out: {}", Where(), failure.what()));
  }
  // Outside the `try`, so that only broken JSON is logged and skipped; a wrong type inside the
  // text throws on to the caller. `inner` ends with this call, so nothing may keep the child.
  if (!inner.is_null()) transfer(Child(inner, _key));
}

void RecordValue::Fail(std::string_view problem) const {
  throw SaveFormatError(_key.empty() ? std::string(problem) : FormatText("\"{}\": {}", _key, problem));
}

bool RecordFields::Has(std::string_view key) const { return FindMember(*_object._source, key) != nullptr; }

bool RecordFields::HasObject(std::string_view key) const {
  const Json* member = FindMember(*_object._source, key);
  return member && member->is_object();
}

std::vector<std::string> RecordFields::keys() const {
  std::vector<std::string> keys;
  for (const auto& member : _object._source->items()) keys.push_back(member.key());
  return keys;
}

// The number has to take up the whole key: "12" and "-3" pass, while "12a", "+5" and one too large
// for an int do not. The key must be a member of this object, or `Where` throws while the message
// is made.
Option<int> RecordFields::NumberKey(std::string_view key) const {
  int number = 0;
  const char* const end = key.data() + key.size();
  const auto [stop, error] = std::from_chars(key.data(), end, number);
  if (error == std::errc() && stop == end) return number;
  Log::Error(FormatText("{} is a key that is no whole number, so its entry is left out.", Where(key)));
  return None;
}

RecordValue RecordFields::Member(std::string_view key) const {
  if (!isReading()) return RecordValue::Writing((*_object._target)[key]);
  const auto member = _object._source->find(key);
  if (member == _object._source->end()) throw SaveFormatError(FormatText("\"{}\" is missing", key));
  // The key is viewed in the document rather than in the argument, which may be gone before the
  // child is.
  return _object.Child(*member, member.key());
}

// The document lives only until `read` returns, so no `RecordValue` may be kept beyond it.
void RecordDetail::Parse(std::string_view text, std::string_view file, const std::function<void(RecordValue)>& read) {
  const Json json = ParseJson(text);
  read(RecordValue::Reading(json, file));
}

std::string RecordDetail::Print(const std::function<void(RecordValue)>& write) {
  Json json;
  write(RecordValue::Writing(json));
  return WriteJson(json);
}

}  // namespace Vozira
