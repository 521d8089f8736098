// Where an object is: in the house, in the storage tray, or afloat in a gravity chamber.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "core/match.h"
#include "core/math.h"
#include "game/save/object_id.h"

namespace Vozira {

/// A load puts each new instance of a template from here on, beyond every place that a record can give, until its
/// record places it.
inline constexpr float kParkingOrigin = 10000;

constexpr bool IsWhereALoadParks(Vector3 position) {
  return position.x >= kParkingOrigin && position.y >= kParkingOrigin;
}

/// A tab of the storage tray, as the designers named it.
struct TabId {
  std::string id;

  bool operator==(const TabId&) const = default;
  std::size_t Hash() const { return HashOf(id); }
  std::string ToString() const { return "TabId(_id: " + id + ")"; }
};

/// A place in the storage tray.
struct LocationInTab {
  TabId tabId;
  std::uint32_t index = 0;  ///< From 0, in display order.

  void Serialize(RecordFields& fields);
  bool operator==(const LocationInTab&) const = default;
  std::string ToString() const;
};

/// The local position of an object that is carried by one in the tray.
struct NestedItemPosition {
  Vector2 position{0, 0};

  void Serialize(RecordFields& fields);
  bool operator==(const NestedItemPosition&) const = default;
  std::string ToString() const;
};

/// Marks a live object that is carried, directly or through others, by one in the tray.
struct NestedItemPositionStub {
  bool operator==(const NestedItemPositionStub&) const = default;
  std::string ToString() const { return "NestedItemPositionStub"; }
};

/// The local pose of an object in a gravity chamber.
struct GravityChamberSavePosition {
  Vector3 localPosition{0, 0, 0};
  float localRotation = 0;  ///< Degrees about z, from 0 up to 360.
  StaticObjectId id;        ///< The chamber.

  void Serialize(RecordFields& fields);
  bool operator==(const GravityChamberSavePosition&) const = default;
  std::string ToString() const;
};

/// The kinds of special place, as conditions tell them apart.
enum class SpecialLocationEnum { CharacterSelection = 0, GravityChamber = 1 };

/// The special place of a live object. The id is that of its gravity chamber.
struct ItemPositionRuntime : std::variant<NestedItemPositionStub, LocationInTab, StaticObjectId> {
  using variant::variant;

  Option<LocationInTab> AsLocationInTab() const { return AsCase<LocationInTab>(*this); }
  Option<StaticObjectId> AsGravityChamberId() const { return AsCase<StaticObjectId>(*this); }
  SpecialLocationEnum specialLocationEnum() const;

  bool operator==(const ItemPositionRuntime&) const = default;
  std::string ToString() const;
};

/// An object's position as it is saved. A plain vector is its local position in the house.
struct ItemPositionSaveData : std::variant<Vector3, NestedItemPosition, LocationInTab, GravityChamberSavePosition> {
  using variant::variant;

  /// Where it lies on whatever carries it: a plain or a nested position. None in a tab or a chamber.
  Option<Vector3> AsLocalPosition() const;
  /// None for a plain position.
  Option<ItemPositionRuntime> ToRuntime() const;

  /// One of the keys "pos", "lpos", "tab" and "gcid".
  void Serialize(RecordFields& fields);
  bool operator==(const ItemPositionSaveData&) const = default;
  std::string ToString() const;
};

}  // namespace Vozira
