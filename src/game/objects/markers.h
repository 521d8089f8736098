// The designers' vocabulary of what fits with what.
#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "core/math.h"
#include "core/shared_list.h"
#include "engine/content/asset.h"
#include "engine/content/content.h"
#include "engine/content/field_value.h"

namespace Engine {
class Sprite;
}

namespace Vozira {

/// A marker's kind and name, such as "SnapType:Cup".
struct DataAssetMarkerTypeName {
  std::string name;

  bool operator==(const DataAssetMarkerTypeName&) const = default;
  std::size_t Hash() const { return HashOf(name); }
  std::string ToString() const { return "DataAssetMarkerTypeName(name: " + name + ")"; }
};

/// An asset that stands for a kind of thing. The markers of each type are listed in data/markers/<Type>.json.
class DataAssetMarkerType : public Asset {
 public:
  DataAssetMarkerTypeName markerTypeName() const;
};

/// Which snappers fit which holders.
class SnapType final : public DataAssetMarkerType {};
/// A kind of surface.
class SurfaceType final : public DataAssetMarkerType {};
/// A kind of area in which a tool works.
class ZoneTypeObject final : public DataAssetMarkerType {};
/// A kind of vessel, for who may pour into whom.
class LiquidContainerType final : public DataAssetMarkerType {};
/// A kind of hologram.
class HologramType final : public DataAssetMarkerType {};
/// A family of variants.
class ManyVariantsType final : public DataAssetMarkerType {};
/// A kind of place where a doll sits or lies.
class CharacterSnapType final : public DataAssetMarkerType {};

/// A drink.
class LiquidType final : public DataAssetMarkerType {
 public:
  void Describe(Fields& fields) override;

  Color color() const { return _color; }

 private:
  Color _color;
};

/// Something that floats in a drink.
class FloatersInLiquidType final : public DataAssetMarkerType {
 public:
  void Describe(Fields& fields) override;

  const AssetRef<Sprite>& sprite() const { return _sprite; }
  Color flowColor() const { return _flowColor; }
  Color textureTint() const { return _textureTint; }

 private:
  AssetRef<Sprite> _sprite;
  Color _flowColor = Color::kBlue;
  Color _textureTint = Color::kWhite;
};

/// The kinds of floaters that drinks can show, for the game scene.
class FloatersInLiquidTypeSettings final : public Asset {
 public:
  void Describe(Fields& fields) override;

  const std::vector<AssetRef<FloatersInLiquidType>>& floatersInLiquidTypes() const { return _floatersInLiquidTypes; }
  /// The first kind of that name, or null.
  const FloatersInLiquidType* Find(std::string_view floaterName) const;

 private:
  std::vector<AssetRef<FloatersInLiquidType>> _floatersInLiquidTypes;
};

/// The asset path of a marker: "Cup" is "data/markers/SnapType#Cup". A name with a "/" is a path already.
std::string MarkerPath(const std::type_info& type, std::string_view name);

/// A reference to a marker. It is equal to any with the same name, and two empty ones are equal. Content writes the
/// name.
template <class T>
class Marker {
 public:
  /// Throws ContentError when there is no such marker.
  static Marker Named(std::string_view name) { return Marker(Use<Content>().Require<T>(MarkerPath(typeid(T), name))); }

  Marker() = default;
  explicit Marker(AssetRef<T> asset) : _asset(std::move(asset)) {}

  explicit operator bool() const { return static_cast<bool>(_asset); }
  const T* operator->() const { return &*_asset; }
  std::string_view name() const { return _asset ? std::string_view(_asset->name()) : std::string_view(); }

  bool operator==(const Marker& other) const { return !_asset == !other._asset && name() == other.name(); }
  std::size_t Hash() const { return HashOf(name()); }
  std::string ToString() const { return std::string(name()); }

 private:
  AssetRef<T> _asset;
};

using ZoneTypes = std::vector<Marker<ZoneTypeObject>>;

}  // namespace Vozira

template <class T>
struct Engine::FieldReader<Vozira::Marker<T>> {
  static void Read(const FieldValue& value, Vozira::Marker<T>& target) {
    target = {};
    if (value.isNull()) return;
    const std::string path = Vozira::MarkerPath(typeid(T), value.AsText());
    target = Vozira::Marker<T>(Use<Content>().Load<T>(path));
    if (!target) value.Fail("there is no marker `" + path + "`");
  }
};
