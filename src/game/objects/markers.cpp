/*
 * Names markers and finds them, building keys and asset paths from a marker's class and name.
 */
#include "game/objects/markers.h"

#include "engine/content/fields.h"
#include "engine/render/sprite.h"

namespace Vozira {

DataAssetMarkerTypeName DataAssetMarkerType::markerTypeName() const {
  // The runtime class is part of the key, so a SnapType and a SurfaceType both named "Cup" stay
  // distinct.
  return {ShortTypeName(typeid(*this)) + ":" + name()};
}

void LiquidType::Describe(Fields& fields) { fields.Add("_color", _color); }

void FloatersInLiquidType::Describe(Fields& fields) {
  fields.Add("_sprite", _sprite);
  fields.Add("_flowColor", _flowColor);
  fields.Add("_textureTint", _textureTint);
}

void FloatersInLiquidTypeSettings::Describe(Fields& fields) {
  fields.Add("_floatersInLiquidTypes", _floatersInLiquidTypes);
}

const FloatersInLiquidType* FloatersInLiquidTypeSettings::Find(std::string_view floaterName) const {
  for (const AssetRef<FloatersInLiquidType>& kind : _floatersInLiquidTypes) {
    // Empty references are passed over, and the first of two equal names wins.
    if (kind && kind->name() == floaterName) return &*kind;
  }
  return nullptr;
}

std::string MarkerPath(const std::type_info& type, std::string_view name) {
  // A name with a slash is returned unchanged, whatever the type, so "shared/cup" gets no prefix.
  if (name.find('/') != name.npos) return std::string(name);
  return FormatText("data/markers/{}#{}", ShortTypeName(type), name);
}

}  // namespace Vozira
