/*
 * Paints a garment's sprites onto a rig. A layer gathers the resolvers found on its transforms,
 * and each resolver asks the garment's library for the sprite of its own category and hands it to
 * its renderer. The reader at the end turns slot names from content into flags.
 */
#include "game/characters/clothing_library.h"

#include "engine/content/fields.h"
#include "engine/render/sprite_renderer.h"

namespace Vozira {

void ClothingLibraryAsset::Describe(Fields& fields) { fields.Add("clothingCategories", _clothingCategories); }

AssetRef<Sprite> ClothingLibraryAsset::GetClothingPart(ClothingCategory category) const {
  for (const auto& [each, sprite] : _clothingCategories.pairs()) {
    if (each == category) return sprite;
  }
  return nullptr;
}

void ClothingLibraryResolver::Describe(Fields& fields) {
  // The renderer on the same entity is set first, as the value to fall back on when content names
  // none.
  if (const Entity* own = fields.entity()) _spriteRenderer = own->GetComponent<SpriteRenderer>();
  fields.Add("spriteRenderer", _spriteRenderer).NonZero();
  fields.Add("clothingCategory", _clothingCategory).Required();
}

void ClothingLibraryResolver::ApplySprite(const AssetRef<ClothingLibraryAsset>& garment) const {
  // A missing garment or piece sets a null sprite, which also clears what was worn before.
  _spriteRenderer->SetSprite(garment ? garment->GetClothingPart(_clothingCategory) : nullptr);
}

ClothingLayer::ClothingLayer(std::initializer_list<Handle<Transform>> transforms) {
  for (const Handle<Transform>& part : transforms) {
    auto* resolver = part ? part->entity().GetComponent<ClothingLibraryResolver>() : nullptr;
    if (resolver) _resolvers.emplace_back(resolver);
  }
}

void ClothingLayer::Apply(const AssetRef<ClothingLibraryAsset>& garment) const {
  for (const auto& resolver : _resolvers) resolver->ApplySprite(garment);
}

Vector2 ClothingLayer::GetMeanPosition() const {
  Vector2 sum{0, 0};
  for (const auto& resolver : _resolvers) sum += Vector2(resolver->transform().position());
  // An empty layer returns the zero sum, which avoids dividing by zero.
  return _resolvers.empty() ? sum : sum / static_cast<float>(_resolvers.size());
}

}  // namespace Vozira

void Engine::FieldReader<Vozira::ClothingSlots>::Read(const FieldValue& value, Vozira::ClothingSlots& target) {
  using Vozira::ClothingSlots;
  // Starts from None so that no earlier flags remain. Names are then joined by OR: Top and Shoes
  // give 1 | 4 = 5, and a repeated name changes nothing.
  target = ClothingSlots::None;
  for (const std::string& name :
       value.isText() ? std::vector{value.As<std::string>()} : value.As<std::vector<std::string>>()) {
    const auto& members = EnumMembers<ClothingSlots>();
    const auto slot = std::ranges::find_if(members, [&](const auto& member) { return member.name == name; });
    if (slot == members.end()) value.Fail("expected Top, Bottom or Shoes");
    target = target | slot->value;
  }
}
