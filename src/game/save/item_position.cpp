#include "game/save/item_position.h"

namespace Vozira {
namespace {

/// Every place in the house, and every place of a thing on what carries it, lies this near the origin; places from
/// x, y = 10000 on are kept free for loading.
constexpr float kHouseReach = 100;
/// Nothing is drawn beyond the far plane.
constexpr float kDepthReach = 1000;
constexpr Domain<Vector3> kInTheHouse{{-kHouseReach, -kHouseReach, -kDepthReach},
                                      {kHouseReach, kHouseReach, kDepthReach}};
constexpr Domain<float> kOnItsCarrier{-kHouseReach, kHouseReach};

/// By the cases of ItemPositionSaveData.
constexpr std::array<std::string_view, 4> kPositionKeys{"pos", "lpos", "tab", "gcid"};

/// An empty position of the case that the record holds. A special place wins over a plain position.
ItemPositionSaveData CaseIn(const RecordFields& fields) {
  if (fields.HasObject("gcid")) return GravityChamberSavePosition();
  if (fields.HasObject("tab")) return LocationInTab();
  if (fields.HasObject("lpos")) return NestedItemPosition();
  return Vector3(0);
}

}  // namespace

void LocationInTab::Serialize(RecordFields& fields) {
  fields.Add("t", tabId.id);
  fields.Add("i", index);
}

std::string LocationInTab::ToString() const {
  return FormatText("LocationInTab(tabId: {}, index: Index(index: {}))", tabId, index);
}

void NestedItemPosition::Serialize(RecordFields& fields) {
  fields.AddWithin("x", position.x, kOnItsCarrier);
  fields.AddWithin("y", position.y, kOnItsCarrier);
}

std::string NestedItemPosition::ToString() const { return FormatText("NestedItemPosition(position: {})", position); }

void GravityChamberSavePosition::Serialize(RecordFields& fields) {
  fields.AddWithin("p", localPosition, kInTheHouse);
  fields.Add("r", localRotation);
  fields.Add("i", id.v);
}

std::string GravityChamberSavePosition::ToString() const {
  return FormatText("SavePosition(localPosition: {}, localRotation: {}, id: {})", localPosition, localRotation, id);
}

SpecialLocationEnum ItemPositionRuntime::specialLocationEnum() const {
  const bool isInChamber = std::holds_alternative<StaticObjectId>(*this);
  return isInChamber ? SpecialLocationEnum::GravityChamber : SpecialLocationEnum::CharacterSelection;
}

std::string ItemPositionRuntime::ToString() const {
  return UnionText("ItemPositionRuntime", *this, {"NestedItemPositionStub", "LocationInTab", "GravityChamberId"});
}

Option<Vector3> ItemPositionSaveData::AsLocalPosition() const {
  if (const auto* nested = std::get_if<NestedItemPosition>(this)) return Vector3(nested->position, 0);
  return AsCase<Vector3>(*this);
}

Option<ItemPositionRuntime> ItemPositionSaveData::ToRuntime() const {
  using Place = Option<ItemPositionRuntime>;
  return Match(
      *this, [](const Vector3&) { return Place(); },
      [](const NestedItemPosition&) { return Place(NestedItemPositionStub()); },
      [](const LocationInTab& location) { return Place(location); },
      [](const GravityChamberSavePosition& afloat) { return Place(afloat.id); });
}

void ItemPositionSaveData::Serialize(RecordFields& fields) {
  if (fields.isReading()) *this = CaseIn(fields);
  const std::string_view key = kPositionKeys[index()];
  Match(
      *this, [&](Vector3& position) { fields.AddWithin(key, position, kInTheHouse); },
      [&](auto& position) { fields.Add(key, position); });
}

std::string ItemPositionSaveData::ToString() const {
  return UnionText("ItemPositionSaveData", *this,
                   {"RegularPosition", "NestedPosition", "LocationInTab", "GravityChamberId"});
}

}  // namespace Vozira
