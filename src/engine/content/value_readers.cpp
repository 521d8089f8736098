/*
 * Checks the shape of written content and unwraps its short and long forms for the readers of the
 * value types. Single numbers pass through ReadWrappedNumber, while the templates in the header
 * use ExpectMembers, ChosenSide and ForEachPair to check members, pick a side or walk a table.
 * Unknown members are complained of one by one, and a wrong shape fails.
 */
#include "engine/content/value_readers.h"

#include "engine/system/json.h"

namespace Engine {
namespace {

/// A bare number, or an object with just that number under `key`.
float ReadWrappedNumber(const FieldValue& value, std::string_view key, float fallback) {
  if (!value.isObject()) return value.AsFloat();
  ExpectMembers(value, {key});
  // The by-value fallback doubles as the read target, so {} gives back the number that the target
  // already had.
  ReadIfGiven(value, key, fallback);
  return fallback;
}

Json KeyOf(const FieldValue& member, bool isNumber) {
  if (!isNumber) return member.key();
  // The name is parsed as JSON, so "3" becomes the number 3, and a name that does not parse is
  // reported at its member.
  Json number = Json::parse(member.key(), nullptr, /*allow_exceptions=*/false);
  if (number.is_discarded()) member.Fail("expected a number as the key");
  return number;
}

}  // namespace

void ExpectMembers(const FieldValue& value, std::initializer_list<std::string_view> known) {
  if (!value.isObject()) value.Fail("expected an object");
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (std::ranges::find(known, value[i].key()) == known.end()) value[i].Complain("unknown field");
  }
}

void FieldReader<Duration>::Read(const FieldValue& value, Duration& target) {
  target = Duration(ReadWrappedNumber(value, "_seconds", target.totalSeconds()));
}

void FieldReader<Percentage>::Read(const FieldValue& value, Percentage& target) {
  target = Percentage(ReadWrappedNumber(value, "_value", target.value()));
}

std::size_t ChosenSide(const FieldValue& value, std::initializer_list<std::string_view> sides) {
  ExpectMembers(value, sides);
  const auto isGiven = [&](std::string_view side) {
    // A lone member counts even when it is null: {"left": null} chooses left, but {"left": null,
    // "right": 5} chooses right.
    return value.Has(side) && (value.size() == 1 || !value[side].isNull());
  };
  if (std::ranges::count_if(sides, isGiven) != 1) value.Fail("expected exactly one of: " + JoinText(sides, " "));
  // The place follows the order of `sides`, which the OneOf reader casts straight to its case.
  return std::ranges::find_if(sides, isGiven) - sides.begin();
}

void ForEachPair(const FieldValue& table, bool hasNumberKeys,
                 const std::function<void(const FieldValue& key, const FieldValue& value)>& visit) {
  if (table.Has("_pairs")) {
    ExpectMembers(table, {"_pairs"});
    return ForEachPair(table["_pairs"], hasNumberKeys, visit);
  }
  for (const std::size_t place : ListPlaces(table)) {
    const FieldValue item = table[place];
    if (table.isObject()) {
      const Json key = KeyOf(item, hasNumberKeys);
      // This key is a temporary that ends with the call, so `visit` must take what it needs from
      // it at once.
      visit(FieldValue(key, table.context(), item.key()), item);
    } else if (item.isList()) {
      if (item.size() != 2) item.Fail("expected a key and a value");
      visit(item[0], item[1]);
    } else {
      ExpectMembers(item, {"_key", "_value"});
      visit(item["_key"], item["_value"]);
    }
  }
}

}  // namespace Engine
