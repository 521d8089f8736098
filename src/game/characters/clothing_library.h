// How a garment's sprites get onto a rig.
#pragma once

#include <initializer_list>
#include <vector>

#include "core/serializable_dictionary.h"
#include "engine/content/asset.h"
#include "engine/content/field_value.h"
#include "engine/scene/component.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Vozira {

/// The places on a doll that a garment can take, as flags. Content writes a name, or a list of names.
enum class ClothingSlots { None = 0, Top = 1, Bottom = 2, Shoes = 4 };

constexpr ClothingSlots operator|(ClothingSlots a, ClothingSlots b) {
  return static_cast<ClothingSlots>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool Overlap(ClothingSlots a, ClothingSlots b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }
constexpr ClothingSlots Without(ClothingSlots slots, ClothingSlots taken) {
  return static_cast<ClothingSlots>(static_cast<int>(slots) & ~static_cast<int>(taken));
}

inline constexpr ClothingSlots kAllClothingSlots = ClothingSlots::Top | ClothingSlots::Bottom | ClothingSlots::Shoes;

/// The pieces that a garment is drawn in. Segment 1 of a limb is the upper one, and 3 the hand or the foot.
enum class ClothingCategory {
  Body,
  Cape,
  Pants,
  Skirt,
  RArm1,
  RArm2,
  RArm3A,
  RArm3B,
  LArm1,
  LArm2,
  LArm3A,
  LArm3B,
  RLeg1,
  RLeg2,
  RLeg3A,
  RLeg3B,
  LLeg1,
  LLeg2,
  LLeg3A,
  LLeg3B,
  Tail,
};

/// The sprites of one garment.
class ClothingLibraryAsset final : public Asset {
 public:
  void Describe(Fields& fields) override;

  /// Empty when the garment has no such piece.
  AssetRef<Sprite> GetClothingPart(ClothingCategory category) const;

 private:
  SerializableDictionary<ClothingCategory, AssetRef<Sprite>> _clothingCategories;
};

/// Stands on a clothing transform of a rig, and shows one piece of whatever is worn there.
class ClothingLibraryResolver final : public Component {
 public:
  void Describe(Fields& fields) override;

  /// Without a garment it shows nothing.
  void ApplySprite(const AssetRef<ClothingLibraryAsset>& garment) const;

 private:
  Handle<SpriteRenderer> _spriteRenderer;
  ClothingCategory _clothingCategory = ClothingCategory::Body;
};

/// The parts of a rig that one clothing slot paints.
class ClothingLayer {
 public:
  ClothingLayer() = default;
  /// It leaves out those that are empty or have no resolver.
  ClothingLayer(std::initializer_list<Handle<Transform>> transforms);

  void Apply(const AssetRef<ClothingLibraryAsset>& garment) const;
  /// In the world; the origin for a layer without parts.
  Vector2 GetMeanPosition() const;

 private:
  std::vector<Handle<ClothingLibraryResolver>> _resolvers;
};

}  // namespace Vozira

template <>
struct Engine::FieldReader<Vozira::ClothingSlots> {
  static void Read(const FieldValue& value, Vozira::ClothingSlots& target);
};
